// The project commands through the host with a scripted user: creating a
// project from its files, editing an older project, the editors started
// from the dialog and the information dialog.
#include "tunnel/base/tests/ayuda_modulo.h"

#include <sys/stat.h>

using namespace pruebas_galerix;
namespace fs = std::filesystem;

namespace {

// Two survey points as the instrument writes them.
const char* const kGsi =
    "*11....+0000000000000012 81..00+0000000001234567 82..00-0000000000012345 83..00+0000000000100000 \r\n"
    "*11....+0000000000000013 81..00+0000000001234667 82..00-0000000000012345 83..00+0000000000100500 \r\n";

class Proyectos : public ModuloEnAnfitrion {
protected:
    void SetUp() override {
        ModuloEnAnfitrion::SetUp();
        obra = dir / "obra";
        fs::create_directories(obra);
        const std::string ejemplos = std::string(QUORVEL_EJEMPLOS) + "/tunel";
        escribe(obra + "/tunel.eje", kEjeRecto);
        fs::copy_file(ejemplos + "/variante.ras", obra + "/tunel.ras");
        fs::copy_file(ejemplos + "/variante.per", obra + "/tunel.per");
        fs::copy_file(ejemplos + "/variante.tnl", obra + "/biblioteca.tnl");
        escribe(obra + "/medida.gsi", kGsi);
        // The axis editor records its arguments, one a line.
        fs::create_directories(inst + "/Editores");
        registro = dir / "argumentos.txt";
        const std::string editor = escribe(inst + "/Editores/ortivan",
                                           "#!/bin/sh\nfor a in \"$0\" \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                               registro + "'\n");
        chmod(editor.c_str(), 0755);
    }
    std::string obra, registro;
};

std::string ficherosVersion5(const std::string& eje, const std::string& extra, const std::string& tra2 = "",
                             const std::string& img1 = "", const std::string& pun = "", const std::string& ras = "",
                             const std::string& per = "", const std::string& tnl = "") {
    std::string t = "[Version]\n5\n[Tipo]\nTUNEL\n[Ficheros]\nBSE=\nPUN=" + pun + "\nEJE=" + eje + "\nRAS=" + ras +
                    "\nRES=\nPER=" + per + "\nLON=\nLEA=\nDXF=\nSUP=\nTNL=" + tnl + "\nBDC=\n";
    for (int i = 1; i <= 10; ++i)
        t += "TRA" + std::to_string(i) + "=" + (i == 2 ? tra2 : "") + "\n";
    for (int i = 1; i <= 10; ++i)
        t += "IMG" + std::to_string(i) + "=" + (i == 1 ? img1 : "") + "\n";
    return t + extra + "\n[Configuracion]\n";
}

}  // namespace

// A new project in an empty folder: the files picked (the survey converted
// on the way and shown with its line count), the chainage ranges shown,
// then the project, its title file, the section library it names and the
// first assignment up to the axis's end.
TEST_F(Proyectos, CreaUnProyectoConSusFicheros) {
    std::string t = ejecuta(
        "orden KVR5_GALERIX_CREARPROYECTO\n"
        "fichero " +
            obra +
            "/nuevo.prj\n"
            "fichero " +
            obra +
            "/tunel.eje\n"
            "fichero " +
            obra +
            "/tunel.ras\n"
            "fichero " +
            obra +
            "/tunel.per\n"
            "fichero " +
            obra +
            "/medida.gsi\n"
            "fichero " +
            obra +
            "/biblioteca.tnl\n"
            "dialogo Proyectos pulsa aceptar\n"
            "dialogo Proyectos pon nombreProyecto Túnel de Somosierra\n"
            "dialogo Proyectos pon autor Ana Ruiz\n"
            "dialogo Proyectos pulsa eje\n"
            "dialogo Proyectos espera nomfeje tunel.eje\n"
            "dialogo Proyectos espera pkEje [0.000 - 1250.000]\n"
            "dialogo Proyectos pulsa rasante\n"
            "dialogo Proyectos pulsa peraltes\n"
            "dialogo Proyectos pulsa puntos\n"
            "dialogo Proyectos espera nomfpuntos medida.pun\n"
            "dialogo Proyectos espera numPuntos 2 puntos\n"
            "dialogo Proyectos pulsa secciones\n"
            "dialogo Proyectos espera nomfsecciones biblioteca.tnl\n"
            "dialogo Proyectos pulsa aceptar\n",
        {producto});
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_FALSE(contiene(t, "no se esperaba")) << t;
    EXPECT_FALSE(contiene(t, "se esperaba")) << t;
    EXPECT_TRUE(contiene(t, "IMPRIME: Crear un proyecto de túnel")) << t;
    EXPECT_TRUE(contiene(t, "ALERTA: El proyecto de túnel se ha creado.")) << t;
    EXPECT_EQ(cuenta(t, "ALERTA"), 1u) << t;
    // Before the axis is chosen "Aceptar" is disabled: the first press is refused.
    EXPECT_EQ(cuenta(t, "DIALOGO Proyectos: la tesela aceptar está desactivada"), 1u) << t;
    EXPECT_EQ(lee(obra + "/nuevo.prj"),
              ficherosVersion5("tunel.eje", "", "", "", "medida.pun", "tunel.ras", "tunel.per", "biblioteca.tnl"));
    EXPECT_EQ(lee(obra + "/nuevo.inf"), "Túnel de Somosierra\nAna Ruiz\n");
    EXPECT_EQ(lee(obra + "/nuevo.asg"), "1250.000\tS1\n");
    EXPECT_EQ(lee(obra + "/nuevo.tnl"), "");
    EXPECT_EQ(lee(obra + "/medida.pun"), "12 1234.567 -12.345 100.000  \n13 1234.667 -12.345 100.500  \n");

    // The information dialog shows the ranges and the points.
    t = ejecuta(
        "orden KVR5_GALERIX_INFOPROYECTO\n"
        "fichero " +
            obra +
            "/nuevo.prj\n"
            "dialogo Informacion espera nombreProyecto nuevo\n"
            "dialogo Informacion espera pathEje " +
            obra +
            "/tunel.eje\n"
            "dialogo Informacion espera pkInicialEje 0.000\n"
            "dialogo Informacion espera pkFinalEje 1250.000\n"
            "dialogo Informacion espera pathPuntos " +
            obra +
            "/medida.pun\n"
            "dialogo Informacion espera numeroPuntos 2\n"
            "dialogo Informacion pulsa accept\n",
        {producto});
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_FALSE(contiene(t, "se esperaba")) << t;
    EXPECT_FALSE(contiene(t, "ALERTA")) << t;
}

// A survey whose points file is there already: the conversion asks first;
// answered No, the points file and the project's choice stay as they were;
// answered Yes, the survey replaces it.
TEST_F(Proyectos, LaConversionPreguntaAntesDeSustituirElFicheroDePuntos) {
    const std::string propio = "12 1234.567 -12.345 99.000 EDITADO \n";
    escribe(obra + "/medida.pun", propio);
    const std::string pregunta =
        "PREGUNTA: Ya existe el fichero de puntos medida.pun. ¿Sustituirlo por la conversión del fichero GSI? -> ";
    for (const std::string respuesta : {"no", "si"}) {
        std::string t = ejecuta(
            "orden KVR5_GALERIX_CREARPROYECTO\n"
            "fichero " +
                obra +
                "/nuevo.prj\n"
                "fichero " +
                obra +
                "/medida.gsi\n"
                "respuesta " +
                respuesta +
                "\n"
                "dialogo Proyectos pulsa puntos\n"
                "dialogo Proyectos espera nomfpuntos " +
                (respuesta == "si" ? "medida.pun" : "") +
                "\n"
                "dialogo Proyectos pulsa cancel\n",
            {producto});
        ASSERT_EQ(codigo, 0) << t;
        EXPECT_FALSE(contiene(t, "se esperaba")) << t;
        EXPECT_EQ(cuenta(t, pregunta + respuesta), 1u) << t;
        EXPECT_FALSE(contiene(t, "ALERTA")) << t;
        EXPECT_EQ(lee(obra + "/medida.pun"), respuesta == "si" ? "12 1234.567 -12.345 100.000  \n13 1234.667 "
                                                                 "-12.345 100.500  \n"
                                                               : propio)
            << respuesta;
    }
}

// What the survey's conversion has to tell comes as the dialog's alerts, in
// order: an over-long word, then the records left out; the other points
// are converted. A survey in feet is not converted.
TEST_F(Proyectos, LaConversionAvisaLoQueDejaFuera) {
    escribe(obra + "/medida.gsi", std::string(kGsi) + "*11....+0000000000000014 81..00+0000000001234767\r\n" +
                                      "*11....+0000000000000015 " + std::string(60, '7') + "\r\n");
    escribe(obra + "/pies.gsi", "110001+00000001 81..01+00001000 82..01+00001000 83..01+00001000\r\n");
    for (const std::string gsi : {"medida", "pies"}) {
        std::string t = ejecuta("orden KVR5_GALERIX_CREARPROYECTO\nfichero " + obra + "/nuevo.prj\nfichero " + obra +
                                    "/" + gsi +
                                    ".gsi\ndialogo Proyectos pulsa puntos\n"
                                    "dialogo Proyectos pulsa cancel\n",
                                {producto});
        ASSERT_EQ(codigo, 0) << t;
        EXPECT_FALSE(contiene(t, "se esperaba")) << t;
        std::vector<std::string> alertas;
        for (size_t i = t.find("ALERTA: "); i != std::string::npos; i = t.find("ALERTA: ", i + 1))
            alertas.push_back(t.substr(i, t.find('\n', i) - i));
        if (gsi == "medida") {
            EXPECT_EQ(alertas, (std::vector<std::string>{
                                   "ALERTA: El fichero GSI tiene palabras de 50 caracteres o más (primera en la "
                                   "línea 4; 1 líneas): esas líneas no se han leído.",
                                   "ALERTA: El fichero GSI " + obra +
                                       "/medida.gsi tiene 1 registros de puntos incompletos o con coordenadas "
                                       "dañadas (el primero en la línea 3): no se han pasado al fichero de puntos."}))
                << t;
            EXPECT_EQ(lee(obra + "/medida.pun"), "12 1234.567 -12.345 100.000  \n13 1234.667 -12.345 100.500  \n");
        } else {
            EXPECT_EQ(alertas, (std::vector<std::string>{"ALERTA: El fichero GSI " + obra +
                                                         "/pies.gsi da en la línea 1 una longitud en pies, unidad "
                                                         "que el programa no usa: no se ha convertido."}))
                << t;
            EXPECT_FALSE(fs::exists(obra + "/pies.pun"));
        }
    }
}

// A file of another folder is refused and the dialog stays open; cancelled,
// the create command writes no project and leaves no project current.
TEST_F(Proyectos, FicheroDeOtraCarpetaYCancelacion) {
    fs::create_directories(dir / "otra");
    escribe(dir / "otra/lejos.eje", kEjeRecto);
    std::string t = ejecuta(
        "orden KVR5_GALERIX_CREARPROYECTO\n"
        "fichero " +
            obra +
            "/nuevo.prj\n"
            "fichero " +
            (dir / "otra/lejos.eje") +
            "\n"
            "cancela\n"
            "dialogo Proyectos pon nombreProyecto T\n"
            "dialogo Proyectos pon autor A\n"
            "dialogo Proyectos pulsa eje\n"
            "dialogo Proyectos pulsa aceptar\n"
            "dialogo Proyectos espera nomfeje lejos.eje\n"
            "dialogo Proyectos pulsa eje\n"
            "dialogo Proyectos espera nomfeje \n"
            "dialogo Proyectos espera pkEje \n"
            "dialogo Proyectos pulsa cancel\n"
            "orden KVR5_GALERIX_INFOPROYECTO\n"
            "cancela\n",
        {producto});
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_FALSE(contiene(t, "se esperaba")) << t;
    EXPECT_EQ(cuenta(t, "ALERTA: Todos los ficheros del proyecto deben estar en la carpeta del fichero del proyecto."),
              1u)
        << t;
    EXPECT_FALSE(fs::exists(obra + "/nuevo.prj"));
    EXPECT_FALSE(contiene(t, "creado")) << t;
    // The next command asks for a project instead of reading one never written.
    EXPECT_TRUE(contiene(desde(t, "ORDEN: C:KVR5_GALERIX_INFOPROYECTO"), "FICHERO -> cancelado")) << t;
    EXPECT_FALSE(contiene(t, "No se puede abrir el fichero del proyecto")) << t;
}

// Only a dialog closed by its accept button creates the project: closed with
// any other status (an error, another button) nothing is said to be created
// and no project is current.
TEST_F(Proyectos, SoloAceptarCreaElProyecto) {
    std::string t = ejecuta(
        "orden KVR5_GALERIX_CREARPROYECTO\n"
        "fichero " +
            obra +
            "/nuevo.prj\n"
            "dialogo Proyectos pon nombreProyecto T\n"
            "dialogo Proyectos cierra 2\n"
            "orden KVR5_GALERIX_INFOPROYECTO\n"
            "cancela\n",
        {producto});
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(contiene(t, "DIALOGO Proyectos cerrado: estado 2")) << t;
    EXPECT_FALSE(contiene(t, "creado")) << t;
    EXPECT_FALSE(fs::exists(obra + "/nuevo.prj"));
    EXPECT_TRUE(contiene(desde(t, "ORDEN: C:KVR5_GALERIX_INFOPROYECTO"), "FICHERO -> cancelado")) << t;
}

// An older project edited and accepted becomes the current flavour and keeps
// every file the dialog does not show.
TEST_F(Proyectos, EditarUnProyectoAntiguoConservaSusFicheros) {
    escribe(obra + "/viejo.prj",
            "[Version]\r\n2\r\n[Tipo]\r\nTUNEL\r\n[Ficheros]\r\nEje=tunel.eje\r\nLineas=lineas.dxf\r\n"
            "TRA2=medida2.tra\r\nIMG1=foto.jpg\r\n");
    std::string t = ejecuta(
        "orden KVR5_GALERIX_EDITARPROYECTO\n"
        "fichero " +
            obra +
            "/viejo.prj\n"
            "dialogo Proyectos espera nomfeje tunel.eje\n"
            "dialogo Proyectos espera nombreProyecto Proyecto\n"
            "dialogo Proyectos pulsa aceptar\n",
        {producto});
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_FALSE(contiene(t, "se esperaba")) << t;
    EXPECT_FALSE(contiene(t, "ALERTA")) << t;
    EXPECT_EQ(lee(obra + "/viejo.prj"),
              ficherosVersion5("tunel.eje", "Lineas=lineas.dxf\n", "medida2.tra", "foto.jpg"));
    EXPECT_EQ(lee(obra + "/viejo.inf"), "Proyecto\nAutor\n");
    EXPECT_FALSE(fs::exists(obra + "/viejo.asg"));
}

// The axis editor gets exactly its path, "-n" and the file, whatever the
// file's name holds; no shell sees it. The cross-section editor stays
// disabled while the project has no measured file.
TEST_F(Proyectos, LosEditoresRecibenSusArgumentos) {
    const std::string carpeta = dir / "obra x";
    fs::create_directories(carpeta);
    const std::string eje = carpeta + "/eje \"raro\"; $(touch pirata).eje";
    escribe(eje, kEjeRecto);
    escribe(carpeta + "/p.prj",
            "[Version]\n5\n[Tipo]\nTUNEL\n[Ficheros]\nEJE=" + fs::path(eje).filename().string() + "\n");
    std::string t = ejecuta(
        "orden KVR5_GALERIX_EDITARPROYECTO\n"
        "fichero " +
            carpeta +
            "/p.prj\n"
            "dialogo Proyectos pulsa editarPerfiles\n"
            "dialogo Proyectos pulsa editarEje\n"
            "dialogo Proyectos pulsa cancel\n",
        {producto});
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_FALSE(contiene(t, "ALERTA")) << t;
    EXPECT_EQ(lee(registro), inst + "/Editores/ortivan\n-n\n" + eje + "\n");
    // A project without profiles has their "Editar" disabled.
    EXPECT_TRUE(contiene(t, "DIALOGO Proyectos: la tesela editarPerfiles está desactivada")) << t;
    EXPECT_FALSE(fs::exists(dir / "pirata"));
    EXPECT_FALSE(fs::exists(carpeta + "/pirata"));
    // Without the program: the alert, and the dialog goes on.
    fs::remove(inst + "/Editores/ortivan");
    t = ejecuta(
        "orden KVR5_GALERIX_EDITARPROYECTO\n"
        "fichero " +
            carpeta +
            "/p.prj\n"
            "dialogo Proyectos pulsa editarEje\n"
            "dialogo Proyectos espera nomfeje " +
            fs::path(eje).filename().string() +
            "\n"
            "dialogo Proyectos pulsa cancel\n",
        {producto});
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(contiene(t, "ALERTA: No se encuentra el editor en la carpeta de programas de la instalación:\n" + inst +
                                "/Editores/ortivan\n"))
        << t;
    EXPECT_FALSE(contiene(t, "se esperaba")) << t;
}

// Cancelling the creation of a project leaves the project that was current:
// the next command uses it without asking.
TEST_F(Proyectos, CancelarLaCreacionDejaElProyectoAnterior) {
    escribe(obra + "/actual.prj", "[Version]\n5\n[Tipo]\nTUNEL\n[Ficheros]\nEJE=tunel.eje\n");
    std::string t = ejecuta(
        "orden KVR5_GALERIX_ABRIRPROYECTO\n"
        "fichero " +
            obra +
            "/actual.prj\n"
            "orden KVR5_GALERIX_CREARPROYECTO\n"
            "fichero " +
            obra +
            "/nuevo.prj\n"
            "orden KVR5_GALERIX_INFOPROYECTO\n"
            "dialogo Proyectos pulsa cancel\n"
            "dialogo Informacion espera nombreProyecto actual\n"
            "dialogo Informacion espera pathProyecto " +
            obra +
            "/actual.prj\n"
            "dialogo Informacion pulsa accept\n",
        {producto});
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_FALSE(contiene(t, "se esperaba")) << t;
    EXPECT_FALSE(fs::exists(obra + "/nuevo.prj"));
    EXPECT_FALSE(contiene(desde(t, "ORDEN: C:KVR5_GALERIX_INFOPROYECTO"), "FICHERO")) << t;
}
