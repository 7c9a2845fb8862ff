#pragma once
/* The LandXML import library (liblandxml.so): its six C functions, which the
 * axis, grade-line and cross-section editors load at run time, and the
 * seventh that gives the caller the messages of the last call.
 *
 * The three listings write the choices a LandXML file offers, one per line,
 * to the list file the caller names: alignments by name in file order,
 * profiles by name, cross-section sets as "alignment: surface". The three
 * conversions write the chosen item to the output path as an axis (.eje),
 * grade-line (.ras) or cross-section (.tra) file. Each answers non-zero when
 * its file was written, and 0 otherwise, writing nothing; the reason, in
 * Spanish, is then the last message (MyDll_ultimoMensaje). A conversion that
 * succeeds with remarks for the engineer (a station equation the axis file
 * cannot keep, a vertex written twice...) leaves them there, one per line.
 * The library writes nothing on the standard streams. */

#ifdef __cplusplus
extern "C" {
#endif

#define LANDXML_EXPORTA __attribute__((visibility("default")))

/* Alignments: the list, then the one at a 0-based index of that list. The
 * fourth argument is accepted for the callers' argument order ("") and not used. */
LANDXML_EXPORTA int MyDll_seleccionaEjeLandXML(const char* fichero, const char* lista);
LANDXML_EXPORTA int MyDll_alandxml2gtsWCE(int indice, const char* fichero, const char* salida, const char* opciones);

/* Profiles: the list, then the one with the name of a list line. */
LANDXML_EXPORTA int MyDll_seleccionaRasanteLandXML(const char* fichero, const char* lista);
LANDXML_EXPORTA int MyDll_rlandxml2gtsWCE(const char* nombre, const char* fichero, const char* salida);

/* Cross-section sets: the list, then the set of a list line split at its
 * first ':' into the text before it and the text from two characters after it. */
LANDXML_EXPORTA int MyDll_seleccionaTransverLandXML(const char* fichero, const char* lista);
LANDXML_EXPORTA int MyDll_tralandxml2gtsWCE(const char* alineacion, const char* superficie, const char* fichero,
                                            const char* salida);

/* The messages of the last call of this thread's caller, one per line: the
 * reason of a refusal, or the remarks of a conversion; "" when there were
 * none. Valid until the next call into the library. */
LANDXML_EXPORTA const char* MyDll_ultimoMensaje(void);

#ifdef __cplusplus
}
#endif
