/* A stand-in for the LandXML library, loaded by the import tests in place of
 * the real one. Its list and conversion behave by words in the source path:
 * "vacio" lists nothing, "sinespacio" lists a line without ": ", "final"
 * lists a line that ends at its ':', "falla" lists sets whose conversion
 * answers 0. A conversion writes one section at P.K. 100 whose point codes
 * are the two names it was given. */
#include <stdio.h>
#include <string.h>

int MyDll_seleccionaTransverLandXML(const char* fuente, const char* lista) {
    FILE* f = fopen(lista, "w");
    if (!f)
        return 0;
    if (strstr(fuente, "sinespacio"))
        fputs("Eje 1:Calzada\n", f);
    else if (strstr(fuente, "final"))
        fputs("Eje 1:\n", f);
    else if (!strstr(fuente, "vacio"))
        fputs("Eje 1: Calzada\nEje 1: Explanada\n", f);
    fclose(f);
    return 1;
}

int MyDll_tralandxml2gtsWCE(const char* alineacion, const char* superficie, const char* fuente, const char* salida) {
    if (strstr(fuente, "falla"))
        return 0;
    FILE* f = fopen(salida, "w");
    if (!f)
        return 0;
    fprintf(f, "100.000\t-1.000\t10.000\t%s\n100.000\t1.000\t10.000\t%s\n", alineacion, superficie);
    if (strstr(fuente, "repetido"))  // a second section of the same station, further on
        fprintf(f, "120.000\t0.000\t11.000\n100.000\t2.000\t10.500\n");
    fclose(f);
    return 1;
}
