/*
 * Keeps one table, held in the shared base state, of the files that are open, and copies files
 * outside that table. An opener notes the path in the usage record, asks whether it can be
 * registered, opens it and adds an entry; closing finds the entry by its handle. An entry with a
 * writer object is finished through that object, one without it is closed as a plain stream.
 * Copies use local handles that never enter the table.
 */
#include "tunnel/base/ficheros.h"

#include "platform/ficheros.h"
#include "platform/texto.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/error.h"
#include "tunnel/base/estado.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/base/rutas.h"
#include "tunnel/base/textos.h"

#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace galerix {

namespace {

using Abierto = EstadoBase::Abierto;
std::vector<Abierto>& abiertos() { return estadoBase().ficheros; }

// Why the path cannot be registered (full table, already open): false with
// the reason.
bool esRegistrable(const std::string& ruta, Aviso& motivo) {
    // Tested before the new entry goes in: with 99 entries one more file is accepted, with 100 it
    // is refused.
    if (abiertos().size() >= static_cast<size_t>(MAX_FICHEROS_ABIERTOS)) {
        motivo = Aviso(AVISO_BASICO, 0, 2);
        return false;
    }
    // The exact text is compared, case and separators included.
    for (const auto& a : abiertos())
        if (a.ruta == ruta) {
            motivo = Aviso(AVISO_BASICO, 0, 3, {ruta});
            return false;
        }
    return true;
}

// Ends the command with the reason a file could not be registered or opened.
[[noreturn]] void terminaPorFichero(const Aviso& motivo) {
    // Only the reasons about a path carry a value. The full-table reason has none, and reading
    // valores[0] for it would go past the end.
    if (motivo.valores.empty())
        lanzaError(getMensaje(motivo.catalogo, motivo.grupo, motivo.numero));
    lanzaError(
        formateaMensaje(motivo.catalogo, motivo.grupo, motivo.numero, std::get<std::string>(motivo.valores[0]).c_str())
            .c_str());
}

// Raises when the path cannot be registered (full table, already open).
void compruebaRegistrable(const std::string& ruta) {
    Aviso motivo;
    if (!esRegistrable(ruta, motivo))
        terminaPorFichero(motivo);
}

// Closes one entry: a written file is put in place only when `confirma`
// and every write succeeded. True when nothing was lost.
bool cierra(Abierto& a, bool confirma) {
    // No writer object means the entry was opened for reading, so nothing can be lost and the
    // answer is true whatever `confirma` says.
    if (!a.escritura) {
        std::fclose(a.f);
        return true;
    }
    if (confirma)
        return a.escritura->confirma();
    a.escritura.reset();  // the temporary file goes, the target stays as it was
    return false;
}

}  // namespace

FILE* abreFicheroLectura(const std::string& ruta, Aviso& motivo) {
    // Noted before the checks, so a file that is then refused or does not open has been noted too.
    anotaFicheroLeido(ruta);
    if (!esRegistrable(ruta, motivo))
        return nullptr;
    FILE* f = std::fopen(ruta.c_str(), "r");
    if (!f) {
        motivo = Aviso(AVISO_BASICO, 0, 4, {ruta});
        return nullptr;
    }
    // The null writer is what makes cierra treat the entry as a read file.
    abiertos().push_back({f, ruta, nullptr});
    return f;
}

FILE* abreFicheroLectura(const std::string& ruta) {
    Aviso motivo;
    FILE* f = abreFicheroLectura(ruta, motivo);
    if (!f)
        terminaPorFichero(motivo);
    return f;
}

FILE* abreFicheroEscritura(const std::string& ruta) {
    anotaFicheroEscrito(ruta);
    compruebaRegistrable(ruta);
    auto escritura = std::make_unique<plataforma::FicheroSeguro>(ruta);
    if (!escritura->abierto()) {
        // A trial read picks the message: 121 when the target can be opened for reading, 4 when it
        // cannot.
        if (FILE* existe = std::fopen(ruta.c_str(), "r")) {
            std::fclose(existe);
            lanzaError(formateaMensaje(CAT_BASICO, 0, 121, ruta.c_str()).c_str());
        }
        lanzaError(formateaMensaje(CAT_BASICO, 0, 4, ruta.c_str()).c_str());
    }
    // The stream belongs to the writer object, so it is taken before that object moves into the
    // table, which leaves `escritura` null.
    FILE* f = escritura->get();
    abiertos().push_back({f, ruta, std::move(escritura)});
    return f;
}

bool cierraFichero(FILE* f) {
    for (auto it = abiertos().begin(); it != abiertos().end(); ++it)
        if (it->f == f) {
            // The result is taken before the erase, which destroys the entry and invalidates `it`;
            // returning at once keeps the loop from advancing it.
            bool bien = cierra(*it, true);
            abiertos().erase(it);
            return bien;
        }
    return false;
}

void cierraFicheros(bool confirma) {
    // Entries are closed first and removed together afterwards, as erasing inside the loop would
    // invalidate its iterator.
    for (auto& a : abiertos())
        cierra(a, confirma);
    abiertos().clear();
}

void liberaTablaFicheros() {
    cierraFicheros(false);
    // Clearing keeps the vector's capacity; this asks for that memory back as well.
    abiertos().shrink_to_fit();
}

bool ficheroAbierto(FILE* f) {
    for (const auto& a : abiertos())
        if (a.f == f)
            return true;
    return false;
}

int numeroFicherosAbiertos() { return static_cast<int>(abiertos().size()); }

namespace {

// Lets the unique_ptr in copia close the source on each of its returns.
struct CierraAlSalir {
    void operator()(FILE* f) const {
        if (f)
            std::fclose(f);
    }
};

// 0 copied; 1 the source did not open; 2 the destination did not take it.
int copia(const std::string& destino, const std::string& origen) {
    std::unique_ptr<FILE, CierraAlSalir> o(std::fopen(origen.c_str(), "rb"));
    if (!o)
        return 1;
    plataforma::FicheroSeguro d(destino);
    if (!d.abierto())
        return 2;
    char b[65536];
    size_t n;
    while ((n = std::fread(b, 1, sizeof b, o.get())) > 0)
        if (!d.escribe(b, n))
            return 2;
    // fread gives 0 at the end of the file and on an error alike. Without this test a source that
    // broke off halfway would be confirmed as a complete copy.
    if (std::ferror(o.get()))
        return 1;
    return d.confirma() ? 0 : 2;
}

}  // namespace

void copiaFichero(const std::string& destino, const std::string& origen) {
    if (plataforma::igualesSinMayusculas(normalizaSeparadores(destino), normalizaSeparadores(origen)))
        lanzaError(getMensaje(CAT_BASICO, 0, 10));
    int r = copia(destino, origen);
    if (r == 0)
        return;
    imprimeMensaje("%s", formateaMensaje(CAT_BASICO, 0, 11, (r == 1 ? origen : destino).c_str()).c_str());
    // The text with the path is already printed, so the error is raised without one.
    lanzaError(nullptr);
}

bool copiaFicheroSilencioso(const std::string& destino, const std::string& origen) {
    if (plataforma::igualesSinMayusculas(normalizaSeparadores(destino), normalizaSeparadores(origen)))
        return false;
    return copia(destino, origen) == 0;
}

}  // namespace galerix
