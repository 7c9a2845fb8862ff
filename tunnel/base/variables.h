#pragma once
// System variables and host commands. A variable the plug-in changes for a
// while is restored afterwards, also when the command ends through an error:
// the changes go onto a stack of at most 100 entries that lanzaError and
// interrumpeComando unwind. The scope guards restore their variable in their
// destructors as well, so an errorLeve thrown between setting and restoring
// leaves the variable as it was; restoring twice is harmless.
//
// A variable that cannot be read is a fatal report (the command goes on with
// 0 or an empty value, and no later command runs); one that cannot be
// written only alerts (0,0,85).
#include "host/codigos.h"

#include <string>

namespace galerix {

constexpr int MAX_PILA_VARIABLES = 100;

int getVariableEntera(const char* nombre);
double getVariableReal(const char* nombre);
// The text of the variable (at most 255 characters); empty when it cannot be read.
std::string getVariableTexto(const char* nombre);
void getVariablePunto(const char* nombre, ads_point punto);
// RTNORM, or the host's refusal after the alert.
int setVariableEntera(const char* nombre, int valor);

// Saves the variable's value, sets the new one and gives the new depth;
// the 101st entry ends the command with (0,0,82).
int apilaVariable(const char* nombre, int valor);
// Restores the last n entries; an empty stack ends the command with (0,0,83).
int desapilaVariables(int n);
// Unwinds down to the depth (0: everything).
void restauraVariables(int profundidad);
int profundidadPilaVariables();

class GuardaVariable {
public:
    explicit GuardaVariable(const char* nombre);
    ~GuardaVariable() { restaura(); }
    GuardaVariable(const GuardaVariable&) = delete;
    GuardaVariable& operator=(const GuardaVariable&) = delete;
    void setValor(int valor);
    void restaura();

private:
    std::string nombre_;
    int valor_;
    bool armada_ = true;
};

class GuardaVariableReal {
public:
    explicit GuardaVariableReal(const char* nombre);
    ~GuardaVariableReal() { restaura(); }
    GuardaVariableReal(const GuardaVariableReal&) = delete;
    GuardaVariableReal& operator=(const GuardaVariableReal&) = delete;
    void setValor(double valor);
    void restaura();

private:
    std::string nombre_;
    double valor_;
    bool armada_ = true;
};

class GuardaVariableStr {
public:
    explicit GuardaVariableStr(const char* nombre);
    ~GuardaVariableStr() { restaura(); }
    GuardaVariableStr(const GuardaVariableStr&) = delete;
    GuardaVariableStr& operator=(const GuardaVariableStr&) = delete;
    void setValor(const char* texto);
    void restaura();

private:
    std::string nombre_;
    std::string valor_;  // at most 1000 characters
    bool armada_ = true;
};

// Pushes CMDECHO 0, BLIPMODE 0, EXPERT 0 and ATTREQ 1; restauraComandos pops them.
void silenciaComandos();
void restauraComandos();
// Runs one host command given as a single text; the host's status.
int ejecutaComando(const char* texto);
// "._HANDLES" "_ON" between silenciaComandos and restauraComandos.
int activaHandles();

}  // namespace galerix
