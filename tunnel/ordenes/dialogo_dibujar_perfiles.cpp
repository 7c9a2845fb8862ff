/*
 * Runs the profile drawing dialog and works out how many profiles fit on a sheet. muestra fills
 * the tiles from the stored settings; the callbacks then find the dialog object through
 * client_data and pass through leeDatos and actualizaHojas, so that fields, settings and sheet
 * count move together. The layout rests on the box of the largest profile, which is computed
 * before rows and columns. Accepting reads the tiles once more and leaves in transversales the
 * profiles to draw, measured or theoretical.
 */
#include "tunnel/dibujo/avisos.h"
#include "tunnel/ordenes/dialogo_dibujar_perfiles.h"

#include "platform/texto.h"
#include "roadlib/configuracion.h"
#include "tunnel/model/configuracion_tunel.h"
#include "tunnel/model/extension_perfil.h"
#include "tunnel/model/perfiles_dibujo.h"
#include "tunnel/model/proyecto.h"
#include "tunnel/model/rutas_proyecto.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/dialogos_dcl.h"
#include "tunnel/base/entidades.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/base/selector_fichero.h"

#include <cfloat>
#include <cmath>

namespace galerix {

// The bits are joined in one mask, so each must stay a different power of two: pk and peralte
// alone give 1 + 4 = 5.
const ElementoPerfil kElementosPerfil[9] = {
    {1, "pk", "DibujarPk"},
    {2, "cota", "DibujarCota"},
    {4, "peralte", "DibujarPeralte"},
    {8, "coordenadas", "DibujarCoordenadas"},
    {16, "superficie", "DibujarSuperficie"},
    {32, "numpuntos", "DibujarNumPuntos"},
    {64, "epsilon", CLAVE_DIBUJAR_DIF_MEDICION},
    {128, "acotacion", "DibujarLinAcotacion"},
    {256, "cotaspuntos", "DibujarCotasPuntos"},
};

namespace {

const char* msg(int g, int n) { return getMensaje(CAT_TUNEL, g, n); }

// Settings of section "Tunel", never clamped.
RealConf real(const char* clave, double defecto) { return RealConf(SECCION_TUNEL, clave, defecto, 0, 0); }
EnteroConf entero(const char* clave, int defecto) { return EnteroConf(SECCION_TUNEL, clave, defecto, 0, 0); }

// The five annotations that the profile-grid sheet has no room for.
const char* const kTextosBajoPerfil[] = {"pk", "cota", "peralte", "coordenadas", "superficie"};

// The grid toggle and the five annotations exclude each other: enabling one side disables the
// other.
void activaSegunFormato(ImplDialogoDCL& d, int formato) {
    const bool rejilla = formato == FORMATO_REJILLA;
    d.activa("rejilla", rejilla);
    for (const char* t : kTextosBajoPerfil)
        d.activa(t, !rejilla);
}

// client_data is the `this` that muestra passes to setAccion; a callback registered without it
// could not use this cast.
DialogoDibujarPerfiles* dialogoDe(ads_callback_packet* p) {
    return static_cast<DialogoDibujarPerfiles*>(p->client_data);
}

void recalcula(ads_callback_packet* p) {
    CallBackDCL c(p);
    dialogoDe(p)->actualizaHojas(c);
}

// The format is read first because it decides which tiles are enabled; the count comes last, since
// it reads the tiles again.
void cambiaFormato(ads_callback_packet* p) {
    DialogoDibujarPerfiles* d = dialogoDe(p);
    CallBackDCL c(p);
    c.leeEntero(d->formato, "dimpapel");
    activaSegunFormato(c, d->formato);
    d->formatos.formato = d->formato;
    d->actualizaHojas(c);
}

void eligeFichero(ads_callback_packet* p) {
    DialogoDibujarPerfiles* d = dialogoDe(p);
    std::string ruta = d->ficheroPerfiles.empty() ? std::string("*.tra") : d->ficheroPerfiles;
    if (ruta.size() > 511)
        ruta.resize(511);
    // Cancelling the chooser clears the file, which turns the dialog back to theoretical profiles
    // along the axis.
    d->ficheroPerfiles = pideFicheroAbrir(msg(6, 1), ruta, "tra") ? ruta : std::string();
    CallBackDCL c(p);
    d->cargaFichero(c);
    d->actualizaHojas(c);
}

void aceptar(ads_callback_packet* p) {
    DialogoDibujarPerfiles* d = dialogoDe(p);
    CallBackDCL c(p);
    // A value refused keeps the dialog open: nothing is drawn with a text
    // of no height or an interval that was never asked for.
    if (!d->leeDatos(c))
        return;
    // A measured file without profiles is not a request for the design's
    // sections along the whole axis: the user is told, and chooses again.
    if (!d->ficheroPerfiles.empty() && d->transversales.estaVacia()) {
        muestraAlerta(formateaMensaje(CAT_TUNEL, 1, 126, getNombreFichero(d->ficheroPerfiles).c_str()).c_str());
        return;
    }
    // Theoretical profiles only: the project keeps its measured profiles.
    if (!d->ficheroPerfiles.empty()) {
        // The project is changed and saved only on accepting, so cancelling the dialog leaves its
        // measured file as it was.
        Proyecto& proyecto = getProyecto();
        Avisos avisos;
        proyecto.InsertarFichero(d->ficheroPerfiles, 5, avisos);
        proyecto.ficheros[FP_MODIFICADO] = d->ficheroPerfiles;
        proyecto.guarda(avisos);
        muestraAvisos(avisos);
    }
    if (d->transversales.estaVacia()) {
        // Each chainage is computed from the index, not by repeated adding, so rounding errors do
        // not pile up. From 0 to 20 every 5 gives 0, 5, 10 and 15: the end is left out. The loop
        // ends because leeDatos has refused an interval that is not positive.
        for (long i = 0;; ++i) {
            const double k = d->pkInicial + static_cast<double>(i) * d->incrementoPk;
            if (!(k < d->pkFinal))
                break;
            Transversal t;
            t.setPK(k);
            d->transversales.anadeTransversal(t);
        }
    }
    c.terminaDialogo(1);
}

}  // namespace

// Both ranges start inverted, the start above the end, so they hold no chainage until real values
// replace them.
DialogoDibujarPerfiles::DialogoDibujarPerfiles()
    : pkInicial(DBL_MAX),
      pkFinal(-DBL_MAX),
      pkInicialEje(DBL_MAX),
      pkFinalEje(-DBL_MAX),
      alturaTexto(real("AlturaTexto", 0.2).getValor()) {
    for (const ElementoPerfil& e : kElementosPerfil)
        if (entero(e.clave, 1).getValor())
            elementos |= e.bit;
}

// Covers a muestra left early, for example by an exception. A normal return has already freed the
// table and set the pointer to null, so it is not freed twice.
DialogoDibujarPerfiles::~DialogoDibujarPerfiles() {
    if (escalas)
        liberaMemoria(escalas);
}

// Takes ownership of both objects. A null one is read from the project on the next need, and the
// theoretical box is forgotten because it was computed from the former assignments.
void DialogoDibujarPerfiles::fijaDatosProyecto(std::unique_ptr<AsignacionSecciones> asignaciones,
                                               std::unique_ptr<Rasante> rasante) {
    asignaciones_ = std::move(asignaciones);
    rasante_ = std::move(rasante);
    teoricas_.olvida();
}

// Reads only the part still missing, so objects handed in beforehand are kept and the repeated
// calls from calculaExtensionMaxima do not read them again.
void DialogoDibujarPerfiles::cargaDatosProyecto() {
    if (!rasante_) {
        rasante_ = std::make_unique<Rasante>();
        Aviso motivo;
        rasante_->lee(getProyecto().ficheros[FP_RASANTE], motivo);
        terminaSiAviso(motivo);
    }
    if (!asignaciones_) {
        asignaciones_ = std::make_unique<AsignacionSecciones>();
        muestraAvisos(asignaciones_->getAvisos());
    }
}

int DialogoDibujarPerfiles::muestra() {
    DialogoDCL d("Tuneles", "DibujarPerfiles2");
    d.setAccion("botonFichero", eligeFichero, this);
    d.setAccion("aceptar", aceptar, this);
    for (const char* t : {"incPk", "cotaClip", "incluirrodadura"})
        d.setAccion(t, recalcula, this);
    for (const ElementoPerfil& e : kElementosPerfil)
        d.setAccion(e.tesela, recalcula, this);
    d.setAccion("escala", recalcula, this);
    d.setAccion("dimpapel", cambiaFormato, this);

    // The table must last as long as the dialog runs: leeDatos uses it to turn the chosen list
    // position into a scale.
    escalas = static_cast<double*>(reservaMemoria(MAX_ESCALAS, sizeof(double)));
    numEscalas = leeEscalasDibujo(escalas);
    rellenaListaEscalas(d.handle(), escala, escalas, numEscalas);
    d.escribeEntero("escala", entero("Escala", 0).getValor());
    d.escribeReal("alttexto", alturaTexto, "%0.2lf");

    // Position 0 is the continuous drawing, so sheet i stands at position i + 1; actualizaHojas
    // takes the 1 off again.
    formatos.lee();
    iniciaListaTile(d.handle(), "dimpapel", 3, 0);
    anadeListaTile("Continuo");
    for (int i = 0; i < formatos.getNumElementos(); ++i)
        anadeListaTile(formatos.getHoja(i).nombre);
    ads_end_list();
    const int formatoGuardado = entero("FormatoDibujo", 0).getValor();
    d.escribeEntero("dimpapel", formatoGuardado);
    activaSegunFormato(d, formatoGuardado);
    if (formatoGuardado == FORMATO_REJILLA)
        d.escribeEntero("rejilla", entero("DibujarRejilla", 0).getValor());

    cargaFichero(d);
    d.escribeReal("incPk", real("IncPk", 5).getValor(), "%.3lf");
    d.escribeReal("epsilonMaximo", real("EpsilonMax", 5).getValor(), "%.3lf");
    d.escribeReal("cotaClip", real("CotaClip", -10).getValor(), "%.3lf");
    d.escribeEntero("incluirrodadura", entero("IncluyeRodadura", 0).getValor());
    for (const ElementoPerfil& e : kElementosPerfil)
        d.escribeEntero(e.tesela, entero(e.clave, 1).getValor());
    d.escribeEntero("numColumnas", numColumnas);

    // Comes after the tiles are filled, because leeDatos reads them back and stores several as
    // settings: run earlier, it would put blank values over the saved ones.
    actualizaHojas(d);
    int estado = 0;
    d.ejecuta(estado);
    liberaMemoria(escalas);
    escalas = nullptr;
    numEscalas = 0;
    return estado;
}

void DialogoDibujarPerfiles::cargaFichero(ImplDialogoDCL& d) {
    d.escribeTexto("fichero", ficheroPerfiles.empty() ? "" : getNombreFichero(ficheroPerfiles).c_str());
    // Emptied first, so that the profiles of the former file do not stay when the file is cleared.
    transversales.borra();
    if (!ficheroPerfiles.empty())
        transversales.lee(ficheroPerfiles);
    if (!transversales.estaVacia()) {
        const auto r = transversales.getRangoPK();
        pkInicial = r.first;
        pkFinal = r.second;
    } else {
        // Without a file, or when it yields no profiles, the range shown is the whole axis.
        pkInicial = pkInicialEje;
        pkFinal = pkFinalEje;
    }
    d.escribeReal("pkInicial", pkInicial, "%.3lf");
    d.escribeReal("pkFinal", pkFinal, "%.3lf");
    // The interval only matters for theoretical profiles; measured ones bring their own chainages.
    d.activa("incPk", ficheroPerfiles.empty());
}

bool DialogoDibujarPerfiles::leeDatos(ImplDialogoDCL& d) {
    d.leeReal(pkInicial, "pkInicial");
    d.leeReal(pkFinal, "pkFinal");
    d.leeReal(incrementoPk, "incPk");
    // Written as a negation so that a NaN is refused too. numeroPerfiles divides by the interval.
    if (!(incrementoPk > 0)) {
        muestraAlerta(msg(4, 12));
        // actualizaHojas goes on after a refusal, so the field is left with a positive interval to
        // divide by.
        incrementoPk = 1;
        return false;
    }
    d.leeReal(epsilonMaximo, "epsilonMaximo");
    d.leeReal(cotaClip, "cotaClip");
    d.leeEntero(incluirRodadura, "incluirrodadura");
    int i = 0;
    // The tile holds a position in the table, not a scale. A position out of range keeps the
    // previous scale and setting.
    if (d.leeEntero(i, "escala") == RTNORM && i >= 0 && i < numEscalas && escalas) {
        escala = static_cast<int>(escalas[i]);
        entero("Escala", 0).setValor(i);
    }
    d.leeReal(alturaTexto, "alttexto");
    // Checked before it is stored, so a refused height does not become the setting.
    if (!(alturaTexto > 0)) {
        muestraAlerta(msg(2, 8));
        return false;
    }
    real("AlturaTexto", 0.2).setValor(alturaTexto);
    d.leeEntero(formato, "dimpapel");
    formatos.formato = formato;
    entero("FormatoDibujo", 0).setValor(formato);
    d.leeEntero(numColumnas, "numColumnas");
    d.leeEntero(dibujarRejilla, "rejilla");
    entero("DibujarRejilla", 0).setValor(dibujarRejilla);
    // The mask is rebuilt from zero, so that an annotation switched off loses its bit.
    elementos = 0;
    for (const ElementoPerfil& e : kElementosPerfil) {
        int v = 0;
        d.leeEntero(v, e.tesela);
        entero(e.clave, 1).setValor(v);
        if (v)
            elementos |= e.bit;
    }
    return true;
}

// For theoretical profiles the result may have a fraction: a length of 102 every 5 gives 20.4,
// which the sheet count rounds up.
double DialogoDibujarPerfiles::numeroPerfiles() const {
    if (transversales.estaVacia())
        return std::fabs(pkFinalEje - pkInicialEje) / incrementoPk;
    return transversales.getNumTransversales();
}

void DialogoDibujarPerfiles::actualizaHojas(ImplDialogoDCL& d) {
    d.escribeTexto("numHojas", msg(1, 49));
    leeDatos(d);
    extensionPerfil = calculaExtensionMaxima(true);
    const double n = numeroPerfiles();
    const double anchoPerfil = anchoExtension(extensionPerfil), altoPerfil = altoExtension(extensionPerfil);
    if (formato == 0) {
        // A grid close to square: 10 profiles give floor(3.16) = 3 columns and ceil(10 / 3) = 4
        // rows. Less than one profile gives 0 columns, which then counts as not fitting.
        columnas = static_cast<int>(std::floor(std::sqrt(n)));
        filas = columnas > 0 ? static_cast<int>(std::ceil(n / columnas)) : 0;
        numColumnas = columnas;
    } else if (formato - 1 < formatos.getNumElementos()) {
        const hoja_t& h = formatos.getHoja(formato - 1);
        // Turns sheet measures into drawing units: at scale 100 the factor is 0.1, so a sheet 420
        // wide covers 42 units.
        const double s = escala / 1000.0;
        hoja = Extension(0, 0, h.ancho() * s, h.alto() * s);
        areaDibujo = Extension(h.puntos[1].x * s, h.puntos[1].y * s, h.puntos[2].x * s, h.puntos[2].y * s);
        // A profile box of no size fits nowhere (nothing could be computed).
        filas = altoPerfil > 0 ? static_cast<int>(altoExtension(areaDibujo) / altoPerfil) : 0;
        columnas = anchoPerfil > 0 ? static_cast<int>(anchoExtension(areaDibujo) / anchoPerfil) : 0;
        // With 2 rows and 3 columns a sheet holds 6 profiles, so 20 profiles take ceil(3.33) = 4
        // sheets. Here numColumnas counts columns of sheets, floor(sqrt(4)) = 2, while in the
        // continuous drawing it counts columns of profiles.
        numHojas = filas * columnas > 0 ? static_cast<int>(std::ceil(n / (filas * columnas))) : 0;
        numColumnas = static_cast<int>(std::floor(std::sqrt(numHojas)));
    } else {
        filas = columnas = 0;
    }
    // The box is tested as well because the continuous drawing gets its rows and columns from the
    // count alone, even when the box has no size.
    cabe_ = filas > 0 && columnas > 0 && anchoPerfil > 0 && altoPerfil > 0;
    if (!cabe_) {
        d.activa("aceptar", false);
        d.escribeTexto("numHojas", msg(6, 8));
        d.escribeEntero("numColumnas", 1);
        return;
    }
    // Set after the fit test, which needs the computed rows and columns: even a single profile has
    // to fit with its frame.
    if (formato == FORMATO_REJILLA)
        filas = columnas = 1;
    d.activa("aceptar", true);
    const int hojas = static_cast<int>(std::ceil(n / (filas * columnas)));
    d.escribeTexto("numHojas", plataforma::formatea("%d (%dx%d)", hojas, filas, columnas).c_str());
    d.escribeEntero("numPerfiles", static_cast<int>(n));
    d.escribeEntero("numColumnas", numColumnas);
    // The layout needed the profile with its grid frame; the box kept for later is that of the
    // profile without it.
    extensionPerfil = calculaExtensionMaxima(false);
}

// Joins the boxes of the profiles, so the result holds the largest reach on each side, which may
// come from different profiles.
Extension DialogoDibujarPerfiles::calculaExtensionMaxima(bool rejilla) {
    cargaDatosProyecto();
    Extension caja;
    if (transversales.estaVacia()) {
        caja = teoricas_.calcula(*asignaciones_, pkInicialEje, pkFinalEje, incrementoPk, incluirRodadura != 0);
    } else {
        for (int i = 0; i < transversales.getNumTransversales(); ++i) {
            const Transversal& t = transversales.getTransversal(i);
            double z = 0;
            // The grade line gives the design elevation at the profile's chainage. A profile where
            // it has none adds nothing to the box.
            if (rasante_->getCota(t.getPK(), &z))
                caja.une(calculaExtensionPerfil(t, *asignaciones_, z, cotaClip, alturaTexto, elementos,
                                                incluirRodadura != 0));
        }
    }
    // An empty box goes back as it is, before a margin or a frame is added to limits that enclose
    // nothing.
    if (caja.estaVacia())
        return caja;
    // Leaves room for the texts under the profile, 1.6 units at a height of 0.2. The grid format
    // does not carry those texts.
    if (formato != FORMATO_REJILLA)
        caja.ymin -= 8 * alturaTexto;
    if (rejilla && formato == FORMATO_REJILLA) {
        RejillaPerfil r;
        r.alturaTexto = alturaTexto;
        caja = r.getMarco(caja);
    }
    return caja;
}

}  // namespace galerix
