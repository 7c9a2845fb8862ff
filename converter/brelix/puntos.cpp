/*
 * Moves surveyed points in two directions: from a database into a suite point file, and from such
 * a file into a DXF drawing. The import steps through an abstract FuentePuntos, so the same loop
 * serves whatever source it is given. Both write through an Escritura that has to be closed with
 * cierraFichero to count as written; leaving earlier means answering 0.
 */
#include "converter/brelix/puntos.h"

#include "converter/brelix/formatos.h"
#include "converter/brelix/utilidades.h"
#include "platform/texto.h"

#include <string_view>

namespace brelix {

// The values follow the field order of ConsultaPuntos: query, name column, then the X, Y and Z
// columns. These columns must be among those the SELECT returns.
const ConsultaPuntos CONSULTA_TOPSURV{
    "SELECT tblSoPoints.*, tblDatasets.CsName FROM tblSoPoints INNER JOIN tblDatasets ON tblSoPoints.fkeyDataset "
    "= tblDatasets.keyDataset WHERE (tblDatasets.CsName)='LOCAL'",
    "Name", "C1", "C2", "C3"};

int leeTopsurvAccess(const char* salida, const char* baseDatos, const ConsultaPuntos& consulta, FuentePuntos& fuente) {
    std::unique_ptr<Escritura> destino = abreEscritura(salida);
    if (!destino)
        return 0;
    int escritos = 0;
    if (fuente.abre(baseDatos != nullptr ? baseDatos : "", consulta)) {
        std::string nombre;
        double x, y, z;
        while (fuente.siguiente(nombre, x, y, z)) {
            const int numero = plataforma::prefijoEntero(nombre.c_str());
            // A name such as "12A" is stored as point 12; one that starts with a letter gives 0
            // and is passed over.
            if (numero == 0)
                continue;
            if (!finitos({x, y, z}))
                continue;  // a coordinate that is no number is no point
            if (!escribePuntoTopsurv(*destino, numero, x, y, z, std::string()))
                return 0;
            ++escritos;
        }
    }
    // Asked after the loop because siguiente answers false both at the end of the rows and on a
    // failure. It also covers a database that did not open.
    const std::string error = fuente.error();
    if (!error.empty())
        avisa("Brelix::ADO: " + error);
    if (escritos == 0 || !cierraFichero(destino))
        return 0;
    return escritos;
}

int importaPuntosTopsurv(const char* baseDatos, const char* salida) {
    std::unique_ptr<FuentePuntos> fuente = creaFuenteMdb();
    return leeTopsurvAccess(salida, baseDatos, CONSULTA_TOPSURV, *fuente);
}

int exportaPuntosDxf(const char* entrada, const char* salida) {
    std::unique_ptr<Lectura> fuente;
    std::unique_ptr<Escritura> destino;
    if (!abreConversion(entrada, salida, fuente, destino))
        return 0;
    // A DXF item is two lines, the group code and its value.
    const auto grupo = [&destino](const char* codigo, const std::string& valor) {
        escribeLinea(*destino, "%s\n%s\n", codigo, valor.c_str());
    };
    const auto numero = [](double v) { return plataforma::formatea("%0.3lf", v); };
    grupo(" 0", "SECTION");
    grupo(" 2", "ENTITIES");
    std::string linea;
    while (fuente->siguiente(linea)) {
        std::string_view campos[4];
        if (separaCampos(linea, " ", campos, 4) < 4)
            continue;
        const int n = plataforma::prefijoEntero(std::string(campos[0]).c_str());
        const double x = numeroCampo(campos[1]), y = numeroCampo(campos[2]), z = numeroCampo(campos[3]);
        // Tests the shifted coordinates that the labels use; if x + 1 is finite, so is x.
        if (!finitos({x + 1.0, y + 1.0, y - 1.0})) {
            // Marks the output as failed, so cierraFichero makes the function answer 0 even though
            // the closing groups are still sent.
            destino->falla();
            break;
        }
        grupo(" 0", "POINT");
        grupo(" 8", "PUNTOS");
        grupo("10", numero(x));
        grupo("20", numero(y));
        grupo("30", numero(z));
        // Example: "7 100 200 15.5" draws the point at (100, 200, 15.5), the text "15.50" at (101,
        // 199) and the text "7" at (101, 201). The texts have no group 30, so DXF places them at
        // elevation 0.
        grupo(" 0", "TEXT");
        grupo(" 8", "Z");
        grupo("10", numero(x + 1.0));
        grupo("20", numero(y - 1.0));
        grupo("1", plataforma::formatea("%0.2lf", z));
        grupo("40", numero(1.0));
        grupo("50", "0.0");
        grupo(" 0", "TEXT");
        grupo(" 8", "N");
        grupo("10", numero(x + 1.0));
        grupo("20", numero(y + 1.0));
        grupo("1", plataforma::formatea("%d", n));
        grupo("40", numero(1.0));
        grupo("50", "0.0");
    }
    grupo(" 0", "ENDSEC");
    grupo(" 0", "EOF");
    return cierraFichero(destino) ? 1 : 0;
}

}  // namespace brelix
