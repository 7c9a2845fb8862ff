#pragma once
// A figure of any kind that counts its change notifications.

namespace pruebas {

template <class Figura>
class Contada : public Figura {
public:
    using Figura::Figura;
    void actualiza() override { ++avisos; }
    int avisos = 0;
};

}  // namespace pruebas
