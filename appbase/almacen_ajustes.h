#pragma once
// Where a group of settings keeps its texts, key by key: the display
// settings of the editors read and write their stored forms through it, and
// the windows hand them the program's configuration (appkit/almacen_configuracion.h).

#include <string>

class AlmacenAjustes {
public:
    virtual ~AlmacenAjustes() = default;
    // The text stored for the key; false when there is none.
    virtual bool lee(const char* clave, std::string& texto) const = 0;
    virtual void escribe(const char* clave, const std::string& texto) = 0;
};
