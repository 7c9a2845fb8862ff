#pragma once
// The surroundings of a test of imports through conversion libraries: the
// scratch files go to a private temporary folder, where the test can count
// what was left behind, and the libraries are looked for where the test
// says (the real ones, or stand-ins written for the test).

#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdlib>
#include <string>

namespace pruebas {

class PruebaConversores : public ::testing::Test {
protected:
    CarpetaTemporal tmp;

    void SetUp() override {
        if (const char* t = std::getenv("TMPDIR"))
            tmpdirAnterior_ = t;
        setenv("TMPDIR", tmp.ruta().c_str(), 1);
    }
    void TearDown() override {
        unsetenv("QUORVEL_BIBLIOTECAS");
        if (tmpdirAnterior_.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", tmpdirAnterior_.c_str(), 1);
    }
    // The conversion libraries are looked for in `carpeta` first.
    static void usaBibliotecas(const char* carpeta) { setenv("QUORVEL_BIBLIOTECAS", carpeta, 1); }
    // Scratch files left in the temporary folder; `aparte`, a file or
    // folder of the test's own there, is not counted.
    int restos(const std::string& aparte = "") const {
        int n = 0;
        if (DIR* d = opendir(tmp.ruta().c_str())) {
            while (dirent* e = readdir(d))
                n += e->d_name[0] != '.' && (aparte.empty() || aparte != e->d_name);
            closedir(d);
        }
        return n;
    }

private:
    std::string tmpdirAnterior_;
};

}  // namespace pruebas
