#include "cad/acotacion/acotacion.h"

#include "cad/contenedor.h"
#include "cad/segmento.h"
#include "cad/texto.h"
#include "platform/texto.h"
#include "platform/traduccion.h"
#include "roadlib/configuracion.h"
#include "roadlib/eje.h"
#include "roadlib/geometria.h"

#include <cmath>
#include <limits>
#include <utility>

namespace {

const char* const SECCION = "Eje";
const char* const CAPA_CORTAS = "Marcas cortas";
const char* const CAPA_LARGAS = "Marcas largas";
const char* const CAPA_SINGULARES = "Puntos singulares";

// What the drawing keeps between its steps: the current kind of mark and,
// with screen-size texts, the text the next one is joined to.
struct EstadoAcotacion {
    TipoMarcaAcotacion tipo = MARCA_CORTA;
    uint32_t prioridad = 2;
    cad::Texto* unirA = nullptr;  // a text of the annotation container, not owned
    int direccion = 0;
};

EstadoAcotacion& estado() {
    static EstadoAcotacion e;
    return e;
}

// Forgotten wherever the remembered text could be deleted, so that a join
// never writes into a freed figure.
void olvidaTexto() { estado().unirA = nullptr; }

// The pixel height of a screen-size text: the size truncated, 0 for a size
// that no int holds.
int32_t pixels(double tamano) {
    if (!(std::fabs(tamano) < static_cast<double>(std::numeric_limits<int32_t>::max())))
        return 0;
    return static_cast<int32_t>(tamano);
}

int colorAcotacion() { return EnteroConf(SECCION, "ColorAcotacionEje", 7, 1, 255).getValor(); }

// While one annotation is being drawn, the setting read at its start (-1
// outside one): reading the setting at every mark costs a settings lookup
// per mark.
int sinTextosEnCurso = -1;
bool sinTextos() {
    if (sinTextosEnCurso >= 0)
        return sinTextosEnCurso != 0;
    return EnteroConf(SECCION, "AcotacionMTEXT", 0, 0, 0).getValor() != 0;
}

}  // namespace

EstiloAcotacion& getEstiloAcotacion() {
    static EstiloAcotacion estilo;
    return estilo;
}

ContenedorFiguras& getContenedorAcotacion() {
    static ContenedorFiguras contenedor;
    return contenedor;
}

void setTipoMarcaAcotacion(TipoMarcaAcotacion tipo) {
    static const uint32_t prioridades[3] = {2, 1, 0};
    estado().tipo = tipo;
    estado().prioridad = prioridades[tipo];
}

TipoMarcaAcotacion getTipoMarcaAcotacion() { return estado().tipo; }

void preparaCapaAcotacion(const char* nombre, int indiceColor) {
    ContenedorFiguras& c = getContenedorAcotacion();
    const std::string traducido = plataforma::traduce(nombre);
    olvidaTexto();
    c.borraCapa(traducido);
    c.insertaCapa(traducido, indiceColor, true);
}

void seleccionaCapaAcotacion(const char* nombre) {
    const std::string traducido = plataforma::traduce(nombre);
    getContenedorAcotacion().setCapaActual(traducido);
    if (traducido == plataforma::traduce(CAPA_CORTAS))
        setTipoMarcaAcotacion(MARCA_CORTA);
    else if (traducido == plataforma::traduce(CAPA_LARGAS))
        setTipoMarcaAcotacion(MARCA_LARGA);
    else if (traducido == plataforma::traduce(CAPA_SINGULARES))
        setTipoMarcaAcotacion(MARCA_SINGULAR);
}

void anadeSegmentoAcotacion(const Punto3D& p1, const Punto3D& p2) {
    if (getEstiloAcotacion().textosPantalla)
        return;
    auto* s = new cad::Segmento(p1, p2);
    s->setIndiceColor(cad::INDICE_POR_CAPA);
    getContenedorAcotacion().insertaFigura(s);
}

void anadeTextoAcotacion(const Punto3D& punto, double altura, double angulo, const std::string& texto,
                         int alineacion) {
    EstadoAcotacion& e = estado();
    if (e.unirA != nullptr) {
        const std::string viejo = e.unirA->getTexto();
        e.unirA->setTexto(e.direccion >= 0 ? viejo + "\n" + texto : texto + "\n" + viejo);
        olvidaTexto();
        return;
    }
    EstiloAcotacion& estilo = getEstiloAcotacion();
    Punto3D p = punto;
    if (estilo.modoDibujo == cad::Texto::MODO_DIBUJO) {
        // Raised off the mark line, across the text's direction.
        const SistemaLocal giro(angulo);
        p = p + giro.transforma(Punto3D(0.0, 0.33 * altura, 0.0));
    }
    auto* t = new cad::Texto(p, texto, altura, alineacion);
    if (estilo.textosPantalla) {
        estilo.modoDibujo = cad::Texto::MODO_PANTALLA;
        t->setAlturaPixels(pixels(estilo.tamanoTexto[e.tipo]));
        t->setSeparacionPixels(estilo.separacionPixels[e.tipo]);
    } else {
        t->setAltura(estilo.tamanoTexto[e.tipo]);
    }
    t->setModo(estilo.modoDibujo);
    t->setPrioridad(e.prioridad);
    t->setAngulo(angulo * angulos::RAD_A_GRADOS_EXACTO);
    t->setIndiceColor(cad::INDICE_POR_CAPA);
    t->setAlineacion(alineacion);
    t->setAlineacionVertical(1);
    getContenedorAcotacion().insertaFigura(t);
}

void recuerdaTextoAcotacion(int direccion) {
    if (!getEstiloAcotacion().textosPantalla)
        return;
    olvidaTexto();
    const CapaFiguras* capa = getContenedorAcotacion().getCapaActual();
    if (capa == nullptr || capa->getNumFiguras() == 0)
        return;
    auto* t = dynamic_cast<cad::Texto*>(capa->getFigura(capa->getNumFiguras() - 1));
    if (t == nullptr || t->getTipo() != cad::TIPO_TEXTO)
        return;
    estado().unirA = t;
    estado().direccion = direccion;
}

MarcaDibujada dibujaMarca(const Eje& eje, const MarcaConf& marca, double pk, double altura, double escala) {
    MarcaDibujada r;
    int32_t t = marca.tipo;
    // Half the paper length on each side, in metres; the extension on one.
    double dL = escala * marca.longitud1 * 0.0005;
    double dR = dL;
    if (t & 1) {
        const double e = escala * marca.longitud2 * 0.001;
        if (t & 2)
            dL += e;
        else
            dR += e;
    }
    Punto3D pl, pr;
    double azimut, radio;
    if (!eje.calculaPunto(pk, -dL, pl, azimut, radio) || !eje.calculaPunto(pk, dR, pr, azimut, radio))
        return r;
    anadeSegmentoAcotacion(pl, pr);
    double angulo = anguloEntrePuntos(pl, pr);
    if (dL < geo::TOLERANCIA && dR < geo::TOLERANCIA) {
        // A mark without length still gives its text the direction across the axis.
        Punto3D p1;
        if (eje.calculaPunto(pk, 1.0, p1, azimut, radio))
            angulo = anguloEntrePuntos(pl, p1);
    }
    if (t & 4) {
        angulo += angulos::PI_REDONDEADO;
        t ^= 2;
        std::swap(pl, pr);
    }
    if ((t & 1) && !sinTextos()) {
        if (t & 2)
            anadeTextoAcotacion(pl, altura, angulo, formateaPK(pk), 2);
        else
            anadeTextoAcotacion(pr, altura, angulo, formateaPK(pk), 0);
        r.conTexto = true;
    }
    r.dibujada = true;
    r.izquierda = pl;
    r.derecha = pr;
    r.angulo = angulo;
    r.tipo = t;
    return r;
}

void dibujaMarcaSingular(const Eje& eje, const MarcaConf& marca, double pk, double altura, double escala, int s,
                         const std::string& antes, const std::string& despues) {
    const int32_t t = marca.tipo;
    int32_t k;
    if (s < 0)
        k = (t & 1) | ((t & 8) ? 2 : 0) | (t & 4);
    else if (s > 0)
        k = (t & 1) | ((t & 8) ? 0 : 2) | (t & 4);
    else
        k = t;
    MarcaConf trabajo = marca;
    trabajo.tipo = k;
    const MarcaDibujada m = dibujaMarca(eje, trabajo, pk, altura, escala);
    if (!m.dibujada || !(m.tipo & 1) || !m.conTexto)
        return;
    if (getEstiloAcotacion().textosPantalla) {
        // The labels join the station text just made: the one before after
        // it, the one after before it.
        if (!antes.empty()) {
            recuerdaTextoAcotacion(1);
            anadeTextoAcotacion(m.izquierda, altura, m.angulo, antes, 1);
        }
        if (!despues.empty()) {
            recuerdaTextoAcotacion(-1);
            anadeTextoAcotacion(m.izquierda, altura, m.angulo, despues, 1);
        }
        olvidaTexto();
        return;
    }
    // The middle of the extension, where the labels stand on either side of
    // the mark line.
    const double suma = marca.longitud1 + marca.longitud2;
    const double f = suma < geo::TOLERANCIA ? 0.0 : (marca.longitud2 * 0.5 + marca.longitud1) / suma;
    const Punto3D medio = (m.tipo & 2) ? interpolaPunto(m.derecha, m.izquierda, f)
                                        : interpolaPunto(m.izquierda, m.derecha, f);
    Punto3D eje0;
    double azimut, radio;
    if (!eje.calculaPunto(pk, 0.0, eje0, azimut, radio))
        return;
    const double a = azimut * angulos::GON_A_RAD_REDONDEADO;
    const Punto3D avance(0.5 * altura * std::sin(a), 0.5 * altura * std::cos(a), 0.0);
    if (!antes.empty())
        anadeTextoAcotacion(medio - avance, altura, m.angulo, antes, 1);
    if (!despues.empty())
        anadeTextoAcotacion(medio + avance, altura, m.angulo, despues, 1);
}

void dibujaPuntoSingular(const Eje& eje, int i) {
    const int n = eje.getNumElementos();
    if (i < 0 || i >= n)
        return;
    const VerticeEje& v = eje.getElemento(i);
    // The side: the curve that ends here, the curve before a clothoid that
    // leaves it, else the curve that starts here.
    int s = 0;
    if (i > 0 && eje.getElemento(i - 1).radio != 0.0)
        s = calculaSigno(eje.getElemento(i - 1).radio);
    else if (i > 1 && eje.getElemento(i - 1).radio == 0.0 && eje.getElemento(i - 1).parametro > 0.0)
        s = calculaSigno(eje.getElemento(i - 2).radio);
    if (s == 0)
        s = calculaSigno(v.radio);

    std::string antes = i > 0 ? eje.getElemento(i - 1).getEtiqueta() : std::string();
    std::string despues = i < n - 1 ? v.getEtiqueta() : std::string();
    if (i > 0 && v.tipo == 2 && eje.getElemento(i - 1).tipo == 2 && eje.getElemento(i - 1).radio != 0.0) {
        // Two clothoids meet at a radius: both labels name it.
        VerticeEje curva;
        curva.tipo = 1;
        curva.radio = eje.getElemento(i - 1).radio;
        const std::string etiqueta = curva.getEtiqueta();
        if (!antes.empty())
            antes += " " + etiqueta;
        if (!despues.empty())
            despues += " " + etiqueta;
    }
    const AcotacionConf& conf = eje.getAcotacion();
    dibujaMarcaSingular(eje, conf.singular, v.PK, conf.alturaAcotacion, conf.escalaAcotacion, s, antes, despues);
}

bool dibujaAcotacion(Eje& eje, double desde, double hasta) {
    MarcasAcotacion marcas;
    if (!calculaMarcasAcotacion(eje, desde, hasta, marcas))
        return false;
    AcotacionConf& conf = eje.getAcotacion();
    olvidaTexto();
    sinTextosEnCurso = sinTextos() ? 1 : 0;
    struct FinLectura {
        ~FinLectura() { sinTextosEnCurso = -1; }
    } finLectura;
    const bool porTipo = conf.capasPorTipo != 0;
    if (!porTipo) {
        preparaCapaAcotacion(conf.capa, colorAcotacion());
        seleccionaCapaAcotacion(conf.capa);
    }
    if (conf.estilo[0] == '\0')
        plataforma::copiaAcotada(conf.estilo, sizeof conf.estilo, "standard");

    // Each kind takes its own text size and priority on the one layer too.
    auto empiezaTipo = [&](const char* capa, TipoMarcaAcotacion tipo) {
        if (porTipo) {
            preparaCapaAcotacion(capa, colorAcotacion());
            seleccionaCapaAcotacion(capa);
        }
        setTipoMarcaAcotacion(tipo);
    };
    empiezaTipo(CAPA_CORTAS, MARCA_CORTA);
    for (double pk : marcas.cortas)
        dibujaMarca(eje, conf.corta, pk, conf.alturaAcotacion, conf.escalaAcotacion);
    empiezaTipo(CAPA_LARGAS, MARCA_LARGA);
    for (double pk : marcas.largas)
        dibujaMarca(eje, conf.larga, pk, conf.alturaAcotacion, conf.escalaAcotacion);
    empiezaTipo(CAPA_SINGULARES, MARCA_SINGULAR);
    for (int i : marcas.singulares)
        dibujaPuntoSingular(eje, i);
    olvidaTexto();
    conf.dibujada = 1;
    return true;
}
