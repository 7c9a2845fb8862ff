#pragma once
// What the listing devices that write a file share: the working file
// "LISTADO.$$$" of the host's private temporary folder, opened when the
// device is made, the top margin and the indent, the count of lines since
// the last page break and the page break every "LineasImpresora" lines.
#include "tunnel/listados/listado.h"

#include <cstdio>
#include <string>

namespace galerix {

class ImpresoraFichero : public ImplementacionImpresora {
public:
    explicit ImpresoraFichero(SalidaListado* salida);

    bool compruebaSaltoPagina(int n) override;
    void setSangria(int n) override { sangria_ = n; }
    void setNegrita(bool) override {}

    // The working file's path.
    static std::string rutaTrabajo();

protected:
    // Whether the working file is still open (a command ended by an error
    // has had it dropped already).
    bool trabajoAbierto() const;
    // Closes the working file; false after telling the user it could not be
    // written.
    bool cierraTrabajo();
    // The bytes as they stand, while the working file is open.
    void escribe(const std::string& bytes);

    FILE* fichero_ = nullptr;
    int lineasMargenSuperior_ = 0;
    int lineas_ = 0;
    int sangria_ = 0;
};

}  // namespace galerix
