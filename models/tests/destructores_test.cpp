// The editors derive their own tables from the road models and keep them
// behind a pointer to the model: deleting one that way must run the derived
// destructor (without a virtual destructor it did not, and the sanitizer
// reports the mismatch).

#include "models/peralte.h"
#include "models/transversal.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

namespace {

static_assert(std::has_virtual_destructor<ejes::Peralte>::value, "deleted through the model");
static_assert(std::has_virtual_destructor<Transversal>::value, "deleted through the model");

template <class Modelo>
class Derivada : public Modelo {
public:
    explicit Derivada(int& destruidas) : destruidas_(destruidas) {}
    ~Derivada() override { ++destruidas_; }

private:
    int& destruidas_;
};

template <class Modelo>
int destruidasPorLaBase() {
    int destruidas = 0;
    std::unique_ptr<Modelo> modelo = std::make_unique<Derivada<Modelo>>(destruidas);
    modelo.reset();
    return destruidas;
}

TEST(Destructores, LosModelosSeBorranPorLaBase) {
    EXPECT_EQ(destruidasPorLaBase<ejes::Peralte>(), 1);
    EXPECT_EQ(destruidasPorLaBase<Transversal>(), 1);
}

}  // namespace
