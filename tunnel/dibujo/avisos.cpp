/*
 * Turns the model's messages into text and hands them to the host, as alerts or as the error that
 * ends a command. The display functions all go through textoAviso, which tells apart a free text,
 * a plain catalogue message and a pattern with values. For a pattern, firma reduces the
 * conversions to a short string, and that string selects the call whose argument types match.
 */
#include "tunnel/dibujo/avisos.h"

#include "tunnel/model/trazado_tunel.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/error.h"
#include "tunnel/base/llamadas.h"

#include <cctype>
#include <string>

namespace galerix {

static_assert(AVISO_BASICO == CAT_BASICO && AVISO_TUNEL == CAT_TUNEL, "the model names the catalogues by number");

namespace {

// A missing value, or one of another type, gives an empty text, so no null pointer reaches a "%s".
// The result points into the Aviso and lasts only as long as it does.
const char* texto(const Aviso& a, size_t i) {
    const auto* t = i < a.valores.size() ? std::get_if<std::string>(&a.valores[i]) : nullptr;
    return t ? t->c_str() : "";
}

long entero(const Aviso& a, size_t i) {
    const auto* n = i < a.valores.size() ? std::get_if<long long>(&a.valores[i]) : nullptr;
    return n ? static_cast<long>(*n) : 0;
}

// The conversions of the message's pattern, one letter each: "s" a text,
// "d" an int, "l" a long ("%ld").
std::string firma(const Aviso& a) {
    std::string r;
    for (const char* p = getFormato(a.catalogo, a.grupo, a.numero); *p; ++p) {
        if (*p != '%')
            continue;
        if (*++p == '%')
            continue;
        // Flags and widths are skipped up to the first letter, and an l before the conversion is
        // remembered: "%s %5ld %s" gives "sls".
        bool largo = false;
        while (*p && !std::isalpha(static_cast<unsigned char>(*p)))
            ++p;
        while (*p == 'l' || *p == 'h') {
            largo = largo || *p == 'l';
            ++p;
        }
        if (*p == 'd' || *p == 'i')
            r += largo ? 'l' : 'd';
        else if (*p == 's')
            r += 's';
        // A pattern that ends inside a conversion must stop here, or the loop would step past the
        // terminator.
        if (!*p)
            break;
    }
    return r;
}

}  // namespace

std::string textoAviso(const Aviso& a) {
    if (a.numero == 0)
        return a.texto;
    // The values go to the pattern as its conversions take them (the
    // catalogue has checked the pattern against what its callers pass).
    const int c = a.catalogo, g = a.grupo, n = a.numero;
    if (*conversionesEsperadas(c, g, n) == '\0')
        return getMensaje(c, g, n);  // a plain text, never a pattern
    const std::string f = firma(a);
    // Values are taken by position, texts included: in "sd" the number is d1, and d0 is 0 because
    // value 0 is a text.
    const int d0 = static_cast<int>(entero(a, 0)), d1 = static_cast<int>(entero(a, 1)),
              d2 = static_cast<int>(entero(a, 2));
    if (f == "s")
        return formateaMensaje(c, g, n, texto(a, 0));
    if (f == "ss")
        return formateaMensaje(c, g, n, texto(a, 0), texto(a, 1));
    if (f == "sd")
        return formateaMensaje(c, g, n, texto(a, 0), d1);
    if (f == "dd")
        return formateaMensaje(c, g, n, d0, d1);
    if (f == "sdd")
        return formateaMensaje(c, g, n, texto(a, 0), d1, d2);
    if (f == "sls")
        return formateaMensaje(c, g, n, texto(a, 0), entero(a, 1), texto(a, 2));
    if (f == "d")
        return formateaMensaje(c, g, n, d0);
    return getMensaje(c, g, n);
}

void muestraAviso(const Aviso& aviso) {
    if (aviso.hay())
        muestraAlerta(textoAviso(aviso).c_str());
}

void muestraAvisos(const Avisos& avisos) {
    for (const Aviso& a : avisos)
        muestraAviso(a);
}

void terminaSiAviso(const Aviso& motivo) {
    if (motivo.hay())
        lanzaError(textoAviso(motivo).c_str());
}

bool hayFicheroTrazado(const std::string& ruta, FicheroTrazado fichero) {
    Aviso motivo;
    if (compruebaFicheroTrazado(ruta, fichero, motivo))
        return true;
    muestraAviso(motivo);
    return false;
}

}  // namespace galerix
