#pragma once
// The current tunnel project: the project file and its name. A drawing
// change empties it, so that no project is current until a command opens one.
#include <string>

namespace galerix {

class Proyecto {
public:
    // Forgets the project: no file, no name.
    void borra();
    bool vacio() const { return ruta_.empty(); }
    const std::string& getRuta() const { return ruta_; }
    const std::string& getNombre() const { return nombre_; }
    void setRuta(const std::string& ruta, const std::string& nombre) {
        ruta_ = ruta;
        nombre_ = nombre;
    }

private:
    std::string ruta_, nombre_;
};

// The project of the running host (one a process).
Proyecto& getProyecto();

}  // namespace galerix
