#pragma once
// A test fixture: each test gets an empty configuration of its own as the
// program's, deleted after it.

#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/sstream.h>

namespace pruebas {

class ConfiguracionVacia : public ::testing::Test {
protected:
    void SetUp() override {
        wxStringInputStream vacio("");
        delete wxConfigBase::Set(new wxFileConfig(vacio));
    }
    void TearDown() override { delete wxConfigBase::Set(nullptr); }
    wxConfigBase* cfg() { return wxConfigBase::Get(false); }
};

}  // namespace pruebas
