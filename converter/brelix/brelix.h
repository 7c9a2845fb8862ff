#pragma once
// The exported functions of libbrelix.so, the suite's conversion library.
// Each converts one whole file: it answers non-zero when it has written its
// complete output, and 0 when it has written nothing (an existing output
// file is then left as it was). Paths are plain 8-bit text. The library keeps
// no state between calls, but calls must not overlap.
//
// Callers load the library at run time and look the functions up by name:
// every function but Brelix_Transver_Libreta2ClipTer takes (source path,
// output path); that one takes (field book, axis file, output).

#define BRELIX_EXPORTA extern "C" __attribute__((visibility("default")))

BRELIX_EXPORTA int Brelix_Eje_Importa_ClipPlt(const char* entrada, const char* salida);
BRELIX_EXPORTA int Brelix_Eje_Exporta_ClipPlt(const char* entrada, const char* salida);
BRELIX_EXPORTA int Brelix_Eje_Importa_Inroads(const char* entrada, const char* salida);
BRELIX_EXPORTA int Brelix_Eje_Importa_Ispol(const char* entrada, const char* salida);
BRELIX_EXPORTA int Brelix_Eje_Importa_Plroad(const char* entrada, const char* salida);
BRELIX_EXPORTA int Brelix_Eje_Importa_Mxroad(const char* entrada, const char* salida);
BRELIX_EXPORTA int Brelix_Eje_Importa_Dragados(const char* entrada, const char* salida);
BRELIX_EXPORTA int Brelix_Rasante_Importa_Inroads(const char* entrada, const char* salida);
BRELIX_EXPORTA int Brelix_Rasante_Importa_Clip(const char* entrada, const char* salida);
BRELIX_EXPORTA int Brelix_Rasante_Importa_ClipTanSimple(const char* entrada, const char* salida);
BRELIX_EXPORTA int Brelix_Rasante_Exporta_Clip(const char* entrada, const char* salida);
BRELIX_EXPORTA int Brelix_Rasante_Importa_Mxroad(const char* entrada, const char* salida);
BRELIX_EXPORTA int Brelix_Rasante_Importa_Ispol(const char* entrada, const char* salida);
BRELIX_EXPORTA int Brelix_Rasante_Importa_DragadosMDW(const char* entrada, const char* salida);
BRELIX_EXPORTA int Brelix_Rasante_Exporta_Ispol(const char* entrada, const char* salida);
BRELIX_EXPORTA int Brelix_Transver_Importa_InRoadsTXT(const char* entrada, const char* salida);
BRELIX_EXPORTA int Brelix_inroads2gts(const char* entrada, const char* salida);
BRELIX_EXPORTA int Brelix_Transver_Importa_Cliptrv(const char* entrada, const char* salida);
BRELIX_EXPORTA int Brelix_Transver_Exporta_Cliptrv(const char* entrada, const char* salida);
BRELIX_EXPORTA int Brelix_Transver_Importa_Ispol(const char* entrada, const char* salida);
BRELIX_EXPORTA int Brelix_Transver_Importa_Mxroad(const char* entrada, const char* salida);
BRELIX_EXPORTA int Brelix_Transver_ClipSeccionPlat(const char* entrada, const char* salida);
BRELIX_EXPORTA int Brelix_Transver_ClipSeccionSubras(const char* entrada, const char* salida);
BRELIX_EXPORTA int Brelix_Transver_Importa_DRAGADOSMDW(const char* entrada, const char* salida);
BRELIX_EXPORTA int Brelix_TransverInterpolaCota(const char* entrada, const char* salida);
BRELIX_EXPORTA int Brelix_Traxke2Topsurv(const char* entrada, const char* salida);
BRELIX_EXPORTA int Brelix_Transver_Libreta2ClipTer(const char* puntra, const char* eje, const char* salida);
BRELIX_EXPORTA int Brelix_Puntos_Importa_Topsurv(const char* entrada, const char* salida);
BRELIX_EXPORTA int Brelix_Puntos_Exporta_Dxf(const char* entrada, const char* salida);
