/* Stand-ins for the conversion libraries, loaded by the grade-line import
 * tests in place of the real ones: they write small grade-line files in the
 * suite's format and behave by words in the source path ("vacio": an output
 * with no vertex line, "falla": failure, "sin": no profile in the list). */
#include <stdio.h>
#include <string.h>

static int escribeRasante(const char* salida, double cota) {
    FILE* f = fopen(salida, "w");
    if (!f)
        return 0;
    fprintf(f, "%10.3lf %8.3lf %9.3lf %8.3lf %8.6lf\n", 0.0, cota, 0.0, 0.0, 0.0);
    fprintf(f, "%10.3lf %8.3lf %9.3lf %8.3lf %8.6lf\n", 100.0, cota + 1.0, 2000.0, 30.0, 0.225);
    fprintf(f, "%10.3lf %8.3lf %9.3lf %8.3lf %8.6lf\n", 200.0, cota - 1.0, 0.0, 0.0, 0.0);
    fclose(f);
    return 1;
}

static int convierte(const char* fuente, const char* salida) {
    if (strstr(fuente, "falla"))
        return 0;
    if (strstr(fuente, "vacio")) {
        FILE* f = fopen(salida, "w");
        if (f) {
            fputs("1 2\nabc\n", f);
            fclose(f);
        }
        return 1;
    }
    return escribeRasante(salida, 100.0);
}

int Brelix_Rasante_Importa_Inroads(const char* fuente, const char* salida) { return convierte(fuente, salida); }
int Brelix_Rasante_Importa_Mxroad(const char* fuente, const char* salida) { return convierte(fuente, salida); }

int MyDll_seleccionaRasanteLandXML(const char* fuente, const char* lista) {
    FILE* f = fopen(lista, "w");
    if (!f)
        return 0;
    if (!strstr(fuente, "sin"))
        fputs("Rasante 1\r\nRasante 2\r\nRamal\r\n", f);
    fclose(f);
    return 1;
}

static char ultimoNombre[256];
static const char* ultimoMensaje = "";

const char* MyDll_ultimoMensaje(void) { return ultimoMensaje; }

int MyDll_rlandxml2gtsWCE(const char* nombre, const char* fuente, const char* salida) {
    snprintf(ultimoNombre, sizeof ultimoNombre, "%s", nombre);
    ultimoMensaje = "";
    if (strstr(fuente, "falla")) {
        ultimoMensaje = "El perfil no se puede convertir";
        return 0;
    }
    return escribeRasante(salida, strcmp(nombre, "Rasante 2") == 0 ? 200.0 : 100.0);
}
