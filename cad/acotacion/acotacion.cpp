#include "cad/acotacion/acotacion.h"

#include "cad/contenedor.h"
#include "cad/segmento.h"
#include "cad/texto.h"
#include "platform/paralelo.h"
#include "platform/texto.h"
#include "platform/traduccion.h"
#include "roadlib/configuracion.h"
#include "roadlib/eje.h"
#include "roadlib/geometria.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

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

// The texts' priority of a kind of mark: short 2, long 1, singular 0.
uint32_t prioridadDe(TipoMarcaAcotacion tipo) {
    static const uint32_t prioridades[3] = {2, 1, 0};
    return prioridades[tipo];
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
    estado().tipo = tipo;
    estado().prioridad = prioridadDe(tipo);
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

namespace {

// A text of the annotation, made as the current style asks, for a mark of
// the kind and priority given. The style's drawing mode is read, never
// changed: a caller that makes screen-size texts sets it first.
cad::Texto* creaTextoAcotacion(const Punto3D& punto, double altura, double angulo, const std::string& texto,
                               int alineacion, TipoMarcaAcotacion tipo, uint32_t prioridad) {
    const EstiloAcotacion& estilo = getEstiloAcotacion();
    Punto3D p = punto;
    if (estilo.modoDibujo == cad::Texto::MODO_DIBUJO) {
        // Raised off the mark line, across the text's direction.
        const SistemaLocal giro(angulo);
        p = p + giro.transforma(Punto3D(0.0, 0.33 * altura, 0.0));
    }
    auto* t = new cad::Texto(p, texto, altura, alineacion);
    if (estilo.textosPantalla) {
        t->setAlturaPixels(pixels(estilo.tamanoTexto[tipo]));
        t->setSeparacionPixels(estilo.separacionPixels[tipo]);
    } else {
        t->setAltura(estilo.tamanoTexto[tipo]);
    }
    t->setModo(estilo.textosPantalla ? static_cast<int32_t>(cad::Texto::MODO_PANTALLA) : estilo.modoDibujo);
    t->setPrioridad(prioridad);
    t->setAngulo(angulo * angulos::RAD_A_GRADOS_EXACTO);
    t->setIndiceColor(cad::INDICE_POR_CAPA);
    t->setAlineacion(alineacion);
    t->setAlineacionVertical(1);
    return t;
}

}  // namespace

void anadeTextoAcotacion(const Punto3D& punto, double altura, double angulo, const std::string& texto, int alineacion) {
    EstadoAcotacion& e = estado();
    if (e.unirA != nullptr) {
        const std::string viejo = e.unirA->getTexto();
        e.unirA->setTexto(e.direccion >= 0 ? viejo + "\n" + texto : texto + "\n" + viejo);
        olvidaTexto();
        return;
    }
    cad::Texto* t = creaTextoAcotacion(punto, altura, angulo, texto, alineacion, e.tipo, e.prioridad);
    EstiloAcotacion& estilo = getEstiloAcotacion();
    if (estilo.textosPantalla)
        estilo.modoDibujo = cad::Texto::MODO_PANTALLA;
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

namespace {

// Where a mark stands, worked out from the axis alone (no figure made), so
// that the marks of a long axis can be worked out side by side.
struct GeometriaMarca {
    bool valida = false;
    Punto3D pl, pr;
    double angulo = 0.0;
    int32_t tipo = 0;
    std::string textoPK;  // the station text of a mark that carries one
};

GeometriaMarca calculaGeometriaMarca(const Eje& eje, const MarcaConf& marca, double pk, double escala) {
    GeometriaMarca g;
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
    // A mark without length (screen-size marks) stands at the axis point on
    // both sides: an offset of zero, whatever its sign, leaves the point.
    if (!eje.calculaPunto(pk, -dL, pl, azimut, radio))
        return g;
    if (dL == 0.0 && dR == 0.0)
        pr = pl;
    else if (!eje.calculaPunto(pk, dR, pr, azimut, radio))
        return g;
    double angulo = anguloEntrePuntos(pl, pr);
    if (dL < geo::TOLERANCIA && dR < geo::TOLERANCIA) {
        // A mark without length still gives its text the direction across the axis.
        Punto3D p1;
        if (eje.calculaPunto(pk, 1.0, p1, azimut, radio))
            angulo = anguloEntrePuntos(pl, p1);
    }
    g.valida = true;
    g.pl = pl;
    g.pr = pr;
    g.angulo = angulo;
    g.tipo = t;
    if (t & 1)
        g.textoPK = formateaPK(pk);
    return g;
}

// Where the figures of a mark go: the annotation container through its
// steps (what the public steps do), or a list of the mark's own (to be made
// side by side with the other marks and put in the container afterwards).
struct DestinoContenedor {
    void segmento(const Punto3D& a, const Punto3D& b) { anadeSegmentoAcotacion(a, b); }
    void texto(const Punto3D& p, double altura, double angulo, const std::string& texto, int alineacion) {
        anadeTextoAcotacion(p, altura, angulo, texto, alineacion);
    }
    void recuerda(int direccion) { recuerdaTextoAcotacion(direccion); }
    void olvida() { olvidaTexto(); }
};

// The figures of one mark: at most four (its line, its station and the
// labels of the two elements at a singular point) are kept in place, so that
// the hundreds of thousands of marks of a long axis each take no block of
// their own for them; more would go to the heap.
class FigurasMarca {
public:
    void push_back(cad::Figura* f) {
        if (n_ < kEnSitio)
            enSitio_[n_++] = f;
        else
            resto_.push_back(f);
    }
    bool empty() const { return n_ == 0; }
    cad::Figura* back() const { return resto_.empty() ? enSitio_[n_ - 1] : resto_.back(); }
    template <class F>
    void recorre(F&& f) const {
        for (size_t i = 0; i < n_; ++i)
            f(enSitio_[i]);
        for (cad::Figura* r : resto_)
            f(r);
    }

private:
    static constexpr size_t kEnSitio = 4;
    cad::Figura* enSitio_[kEnSitio] = {};
    size_t n_ = 0;
    std::vector<cad::Figura*> resto_;
};

class DestinoLista {
public:
    DestinoLista(TipoMarcaAcotacion tipo, uint32_t prioridad) : tipo_(tipo), prioridad_(prioridad) {}
    void segmento(const Punto3D& a, const Punto3D& b) {
        if (getEstiloAcotacion().textosPantalla)
            return;
        auto* s = new cad::Segmento(a, b);
        s->setIndiceColor(cad::INDICE_POR_CAPA);
        figuras.push_back(s);
    }
    void texto(const Punto3D& p, double altura, double angulo, const std::string& texto, int alineacion) {
        if (unirA_ != nullptr) {
            const std::string viejo = unirA_->getTexto();
            unirA_->setTexto(direccion_ >= 0 ? viejo + "\n" + texto : texto + "\n" + viejo);
            unirA_ = nullptr;
            return;
        }
        figuras.push_back(creaTextoAcotacion(p, altura, angulo, texto, alineacion, tipo_, prioridad_));
    }
    void recuerda(int direccion) {
        if (!getEstiloAcotacion().textosPantalla)
            return;
        unirA_ = figuras.empty() ? nullptr : dynamic_cast<cad::Texto*>(figuras.back());
        direccion_ = direccion;
    }
    void olvida() { unirA_ = nullptr; }

    FigurasMarca figuras;

private:
    TipoMarcaAcotacion tipo_;
    uint32_t prioridad_;
    cad::Texto* unirA_ = nullptr;
    int direccion_ = 0;
};

template <class Destino>
MarcaDibujada emiteMarca(const GeometriaMarca& g, double altura, Destino& destino) {
    MarcaDibujada r;
    if (!g.valida)
        return r;
    Punto3D pl = g.pl, pr = g.pr;
    double angulo = g.angulo;
    int32_t t = g.tipo;
    destino.segmento(pl, pr);
    if (t & 4) {
        angulo += angulos::PI_REDONDEADO;
        t ^= 2;
        std::swap(pl, pr);
    }
    if ((t & 1) && !sinTextos()) {
        if (t & 2)
            destino.texto(pl, altura, angulo, g.textoPK, 2);
        else
            destino.texto(pr, altura, angulo, g.textoPK, 0);
        r.conTexto = true;
    }
    r.dibujada = true;
    r.izquierda = pl;
    r.derecha = pr;
    r.angulo = angulo;
    r.tipo = t;
    return r;
}

// The kind of a singular mark on side s.
int32_t tipoSingular(int32_t t, int s) {
    if (s < 0)
        return (t & 1) | ((t & 8) ? 2 : 0) | (t & 4);
    if (s > 0)
        return (t & 1) | ((t & 8) ? 0 : 2) | (t & 4);
    return t;
}

// A singular mark worked out: its mark, and the axis point and azimuth at
// its station that place the labels of a mark drawn in drawing units.
struct GeometriaSingular {
    GeometriaMarca marca;
    bool conEje = false;
    Punto3D eje0;
    double azimut = 0.0;
};

GeometriaSingular calculaGeometriaSingular(const Eje& eje, const MarcaConf& marca, double pk, double escala, int s) {
    GeometriaSingular g;
    MarcaConf trabajo = marca;
    trabajo.tipo = tipoSingular(marca.tipo, s);
    g.marca = calculaGeometriaMarca(eje, trabajo, pk, escala);
    if (g.marca.valida && !getEstiloAcotacion().textosPantalla) {
        double radio;
        g.conEje = eje.calculaPunto(pk, 0.0, g.eje0, g.azimut, radio);
    }
    return g;
}

template <class Destino>
void emiteMarcaSingular(const GeometriaSingular& g, const MarcaConf& marca, double altura, const std::string& antes,
                        const std::string& despues, Destino& destino) {
    const MarcaDibujada m = emiteMarca(g.marca, altura, destino);
    if (!m.dibujada || !(m.tipo & 1) || !m.conTexto)
        return;
    if (getEstiloAcotacion().textosPantalla) {
        // The labels join the station text just made: the one before after
        // it, the one after before it.
        if (!antes.empty()) {
            destino.recuerda(1);
            destino.texto(m.izquierda, altura, m.angulo, antes, 1);
        }
        if (!despues.empty()) {
            destino.recuerda(-1);
            destino.texto(m.izquierda, altura, m.angulo, despues, 1);
        }
        destino.olvida();
        return;
    }
    // The middle of the extension, where the labels stand on either side of
    // the mark line.
    const double suma = marca.longitud1 + marca.longitud2;
    const double f = suma < geo::TOLERANCIA ? 0.0 : (marca.longitud2 * 0.5 + marca.longitud1) / suma;
    const Punto3D medio = (m.tipo & 2) ? interpolaPunto(m.derecha, m.izquierda, f)
                                       : interpolaPunto(m.izquierda, m.derecha, f);
    if (!g.conEje)
        return;
    const double a = g.azimut * angulos::GON_A_RAD_REDONDEADO;
    const Punto3D avance(0.5 * altura * std::sin(a), 0.5 * altura * std::cos(a), 0.0);
    if (!antes.empty())
        destino.texto(medio - avance, altura, m.angulo, antes, 1);
    if (!despues.empty())
        destino.texto(medio + avance, altura, m.angulo, despues, 1);
}

// What the singular mark of vertex i needs of the axis besides its
// geometry: the side from the curves that meet there, and the labels of the
// element that ends and the one that starts at it.
struct DatosSingular {
    int lado = 0;
    std::string antes, despues;
};

DatosSingular datosSingular(const Eje& eje, int i) {
    DatosSingular d;
    const int n = eje.getNumElementos();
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
    d.lado = s;

    d.antes = i > 0 ? eje.getElemento(i - 1).getEtiqueta() : std::string();
    d.despues = i < n - 1 ? v.getEtiqueta() : std::string();
    if (i > 0 && v.tipo == 2 && eje.getElemento(i - 1).tipo == 2 && eje.getElemento(i - 1).radio != 0.0) {
        // Two clothoids meet at a radius: both labels name it.
        VerticeEje curva;
        curva.tipo = 1;
        curva.radio = eje.getElemento(i - 1).radio;
        const std::string etiqueta = curva.getEtiqueta();
        if (!d.antes.empty())
            d.antes += " " + etiqueta;
        if (!d.despues.empty())
            d.despues += " " + etiqueta;
    }
    return d;
}

}  // namespace

MarcaDibujada dibujaMarca(const Eje& eje, const MarcaConf& marca, double pk, double altura, double escala) {
    DestinoContenedor destino;
    return emiteMarca(calculaGeometriaMarca(eje, marca, pk, escala), altura, destino);
}

void dibujaMarcaSingular(const Eje& eje, const MarcaConf& marca, double pk, double altura, double escala, int s,
                         const std::string& antes, const std::string& despues) {
    DestinoContenedor destino;
    emiteMarcaSingular(calculaGeometriaSingular(eje, marca, pk, escala, s), marca, altura, antes, despues, destino);
}

void dibujaPuntoSingular(const Eje& eje, int i) {
    if (i < 0 || i >= eje.getNumElementos())
        return;
    const DatosSingular d = datosSingular(eje, i);
    const AcotacionConf& conf = eje.getAcotacion();
    dibujaMarcaSingular(eje, conf.singular, eje.getElemento(i).PK, conf.alturaAcotacion, conf.escalaAcotacion, d.lado,
                        d.antes, d.despues);
}

bool dibujaAcotacion(Eje& eje, double desde, double hasta) { return dibujaAcotacion(eje, desde, hasta, {}); }

bool dibujaAcotacion(Eje& eje, double desde, double hasta, const TramoAcotacion& tramo) {
    MarcasAcotacion marcas;
    if (!calculaMarcasAcotacion(eje, desde, hasta, marcas))
        return false;
    const auto dentro = [&](double pk) { return tramo.pkMin <= pk && pk <= tramo.pkMax; };
    if (tramo.pkMin > -HUGE_VAL || tramo.pkMax < HUGE_VAL) {
        const auto filtra = [&](std::vector<double>& v) {
            v.erase(std::remove_if(v.begin(), v.end(), [&](double pk) { return !dentro(pk); }), v.end());
        };
        filtra(marcas.cortas);
        filtra(marcas.largas);
        const int total = eje.getNumElementos();
        marcas.singulares.erase(std::remove_if(marcas.singulares.begin(), marcas.singulares.end(),
                                               [&](int i) {
                                                   return i < 0 || i >= total ||
                                                          !dentro(static_cast<const Eje&>(eje).getElemento(i).PK);
                                               }),
                                marcas.singulares.end());
    }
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
    // Where every mark stands is worked out side by side first; the figures
    // are then put in the container in order, as one pass would make them.
    const Eje& lectura = eje;
    // The figures too are made side by side, each mark's in a list of its
    // own, unless the first screen-size text is still to change the style's
    // drawing mode (which the texts after it would see).
    const EstiloAcotacion& estilo = getEstiloAcotacion();
    const bool enListas = !(estilo.textosPantalla && estilo.modoDibujo == cad::Texto::MODO_DIBUJO);
    std::vector<GeometriaMarca> cortas(marcas.cortas.size()), largas(marcas.largas.size());
    std::vector<GeometriaSingular> singulares(marcas.singulares.size());
    std::vector<DatosSingular> datos(marcas.singulares.size());
    std::vector<FigurasMarca> deCortas(enListas ? cortas.size() : 0), deLargas(enListas ? largas.size() : 0),
        deSingulares(enListas ? singulares.size() : 0);
    const auto enLista = [&](TipoMarcaAcotacion tipo, FigurasMarca& figuras, auto&& emite) {
        DestinoLista lista(tipo, prioridadDe(tipo));
        emite(lista);
        figuras = std::move(lista.figuras);
    };
    // A thread's heap takes room for the figures of its marks (a label or a
    // line and a label, well under half a kilobyte) in a few steps
    // (platform/paralelo.h).
    const auto preparaListas = [&](size_t marcasDelTramo) {
        if (enListas)
            plataforma::preparaMonticulo(marcasDelTramo * 512);
    };
    plataforma::enParalelo(cortas.size(), [&](size_t desde, size_t hasta) {
        preparaListas(hasta - desde);
        for (size_t k = desde; k < hasta; ++k) {
            cortas[k] = calculaGeometriaMarca(lectura, conf.corta, marcas.cortas[k], conf.escalaAcotacion);
            if (enListas)
                enLista(MARCA_CORTA, deCortas[k],
                        [&](DestinoLista& d) { emiteMarca(cortas[k], conf.alturaAcotacion, d); });
        }
    });
    plataforma::enParalelo(largas.size(), [&](size_t desde, size_t hasta) {
        preparaListas(hasta - desde);
        for (size_t k = desde; k < hasta; ++k) {
            largas[k] = calculaGeometriaMarca(lectura, conf.larga, marcas.largas[k], conf.escalaAcotacion);
            if (enListas)
                enLista(MARCA_LARGA, deLargas[k],
                        [&](DestinoLista& d) { emiteMarca(largas[k], conf.alturaAcotacion, d); });
        }
    });
    const int n = eje.getNumElementos();
    plataforma::enParalelo(singulares.size(), [&](size_t desde, size_t hasta) {
        preparaListas(hasta - desde);
        for (size_t k = desde; k < hasta; ++k) {
            const int i = marcas.singulares[k];
            if (i < 0 || i >= n)
                continue;
            datos[k] = datosSingular(lectura, i);
            singulares[k] = calculaGeometriaSingular(lectura, conf.singular, lectura.getElemento(i).PK,
                                                     conf.escalaAcotacion, datos[k].lado);
            if (enListas)
                enLista(MARCA_SINGULAR, deSingulares[k], [&](DestinoLista& d) {
                    emiteMarcaSingular(singulares[k], conf.singular, conf.alturaAcotacion, datos[k].antes,
                                       datos[k].despues, d);
                });
        }
    });

    ContenedorFiguras& contenedor = getContenedorAcotacion();
    // The stations of the figures of the current layer: each mark's figures
    // are those its drawing added to the layer.
    std::vector<double>* estaciones = nullptr;
    const auto figurasCapa = [&] {
        const CapaFiguras* capa = contenedor.getCapaActual();
        return capa ? capa->getNumFiguras() : 0;
    };
    int hechas = 0;
    const auto anota = [&](double pk) {
        if (!estaciones)
            return;
        const int ahora = figurasCapa();
        estaciones->insert(estaciones->end(), static_cast<size_t>(std::max(ahora - hechas, 0)), pk);
        hechas = ahora;
    };
    const auto empiezaEstaciones = [&](TipoMarcaAcotacion tipo) {
        estaciones = tramo.estaciones ? &tramo.estaciones[tipo] : nullptr;
        if (estaciones)
            estaciones->clear();
        hechas = figurasCapa();
    };
    const auto pon = [&](const std::vector<FigurasMarca>& listas, const auto& estacion) {
        for (size_t k = 0; k < listas.size(); ++k) {
            listas[k].recorre([&](cad::Figura* f) { contenedor.insertaFigura(f); });
            anota(estacion(k));
        }
    };
    const auto estacionSingular = [&](size_t k) { return lectura.getElemento(marcas.singulares[k]).PK; };
    DestinoContenedor destino;
    empiezaTipo(CAPA_CORTAS, MARCA_CORTA);
    empiezaEstaciones(MARCA_CORTA);
    if (enListas) {
        pon(deCortas, [&](size_t k) { return marcas.cortas[k]; });
    } else {
        for (size_t k = 0; k < cortas.size(); ++k) {
            emiteMarca(cortas[k], conf.alturaAcotacion, destino);
            anota(marcas.cortas[k]);
        }
    }
    empiezaTipo(CAPA_LARGAS, MARCA_LARGA);
    empiezaEstaciones(MARCA_LARGA);
    if (enListas) {
        pon(deLargas, [&](size_t k) { return marcas.largas[k]; });
    } else {
        for (size_t k = 0; k < largas.size(); ++k) {
            emiteMarca(largas[k], conf.alturaAcotacion, destino);
            anota(marcas.largas[k]);
        }
    }
    empiezaTipo(CAPA_SINGULARES, MARCA_SINGULAR);
    empiezaEstaciones(MARCA_SINGULAR);
    if (enListas) {
        pon(deSingulares, estacionSingular);
    } else {
        for (size_t k = 0; k < singulares.size(); ++k) {
            const int i = marcas.singulares[k];
            if (i < 0 || i >= n)
                continue;
            emiteMarcaSingular(singulares[k], conf.singular, conf.alturaAcotacion, datos[k].antes, datos[k].despues,
                               destino);
            anota(estacionSingular(k));
        }
    }
    olvidaTexto();
    conf.dibujada = 1;
    return true;
}
