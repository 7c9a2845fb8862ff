/* Stand-ins for the conversion libraries, loaded by the import tests in
 * place of the real ones: they write small axis files in the suite's format
 * and behave by words in the source path ("vacio": an empty output, "falla":
 * failure, "sin": no alignment in the list). */
#include <stdio.h>
#include <string.h>

static int escribeEje(const char* salida, double x0) {
    FILE* f = fopen(salida, "w");
    if (!f)
        return 0;
    fprintf(f, "%15.3lf %9.3lf %10.3lf %7.4lf %7.3lf %7.3lf\n", 0.0, x0, 2000.0, 100.0, 0.0, 0.0);
    fprintf(f, "%15.3lf %9.3lf %10.3lf %7.4lf %7.3lf %7.3lf\n", 100.0, x0 + 100.0, 2000.0, 100.0, 0.0, 0.0);
    fclose(f);
    return 1;
}

static int convierte(const char* fuente, const char* salida) {
    if (strstr(fuente, "falla"))
        return 0;
    if (strstr(fuente, "vacio")) {
        FILE* f = fopen(salida, "w");
        if (f)
            fclose(f);
        return 1;
    }
    return escribeEje(salida, 500.0);
}

int Brelix_Eje_Importa_Inroads(const char* fuente, const char* salida) { return convierte(fuente, salida); }
int Brelix_Eje_Importa_Mxroad(const char* fuente, const char* salida) { return convierte(fuente, salida); }

int MyDll_seleccionaEjeLandXML(const char* fuente, const char* lista) {
    FILE* f = fopen(lista, "w");
    if (!f)
        return 0;
    if (!strstr(fuente, "sin"))
        fputs("Eje 1\nEje 2\nRamal\n", f);
    fclose(f);
    return 1;
}

int MyDll_alandxml2gtsWCE(int indice, const char* fuente, const char* salida, const char* opciones) {
    (void)opciones;
    if (strstr(fuente, "falla"))
        return 0;
    return escribeEje(salida, 1000.0 * indice);
}

const char* MyDll_ultimoMensaje(void) { return "Eje 2: falta el punto <Start>."; }
