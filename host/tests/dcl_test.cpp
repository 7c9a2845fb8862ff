/*
 * Checks the reader of DCL dialog files and then the dialogs built from them. The reader turns
 * text into a definition, or into an error with file and line. The dialog tests load that
 * definition, open a dialog, bind callbacks to its tiles and queue steps; ads_start_dialog then
 * plays the steps as if a user made them and returns once the dialog is closed. The steps
 * therefore have to be queued before the start. The callbacks are plain functions and leave what
 * they saw in one shared record, which is reset before each test.
 */
#include "host/dcl.h"
#include "mutaciones.h"
#include "host/dialogos.h"
#include "host/guion.h"
#include "host/sesion.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>

using namespace anfitrion;

namespace {
const std::string kDatos = QUORVEL_TEST_DATA;
}

TEST(Dcl, LeeElFicheroDePruebaConPrototiposEInclusiones) {
    DefinicionDcl def;
    std::string error;
    ASSERT_TRUE(leeDcl(kDatos + "/prueba.dcl", def, error)) << error;
    ASSERT_NE(def.dialogo("Proyectos"), nullptr);
    ASSERT_NE(def.dialogo("Esquema"), nullptr);
    const Tesela& p = *def.dialogo("Proyectos");
    EXPECT_EQ(p.atributo("label"), "Proyecto de túnel");
    // The prototype from the included file gives its attributes.
    const Tesela& fila = p.hijos[1];
    // The two children use a prototype, yet their type reads "button": the prototype is resolved
    // to the tile it is based on. The width comes from the prototype, the key from the place where
    // it is used.
    ASSERT_EQ(fila.hijos.size(), 2u);
    EXPECT_EQ(fila.hijos[0].tipo, "button");
    EXPECT_EQ(fila.hijos[0].atributo("width"), "16");
    EXPECT_EQ(fila.hijos[0].atributo("key"), "editarEje");
    // The standard cluster and the error tile.
    const Tesela& botones = p.hijos[p.hijos.size() - 2];
    // Counted from the end, because the standard cluster and the error tile close the dialog. The
    // cluster is unfolded into real tiles with their usual keys.
    ASSERT_EQ(botones.hijos.size(), 3u);
    EXPECT_EQ(botones.hijos[0].atributo("key"), "accept");
    EXPECT_TRUE(botones.hijos[1].verdadero("is_cancel"));
    EXPECT_EQ(p.hijos.back().atributo("key"), "error");
    // The prototype is defined in the included file but is kept in the same definition as the
    // dialogs that use it.
    EXPECT_EQ(def.prototipos.count("boton_editar"), 1u);
}

// Each construct accepted, and each error with its line and what was expected.
TEST(Dcl, FragmentosAceptadosYErroresConSuLinea) {
    // A null error marks a text that has to be accepted.
    struct Caso {
        const char* texto;
        const char* error;
    };
    Caso casos[] = {
        {"a : dialog { }", nullptr},
        {"a : dialog { label = \"Título\"; ok_only; }", nullptr},
        {"// comentario\na : dialog { /* dentro */ : row { : button { key = \"b\"; width = 12.5; } } ok_cancel; }",
         nullptr},
        {"p : edit_box { edit_width = 8; }\na : dialog { : p { key = \"x\"; } spacer_1; errtile; }", nullptr},
        {"a : dialog { : radio_row { key = \"r\"; : radio_button { key = \"s\"; } } is_default = true; };", nullptr},
        {"a : dialog { label = \"x\" }", "línea 1: se esperaba ';'"},
        {"a : dialog {\n  : inexistente { }\n}", "línea 2: tesela desconocida: inexistente"},
        {"a : dialog {\n label = \"sin cerrar;\n}", "línea 2: texto sin cerrar"},
        {"a : dialog { }\n/* sin fin", "línea 2: comentario sin cerrar"},
        {"a : dialog {\n\n", "línea 3: se esperaba '}'"},
        {"a dialog { }", "línea 1: se esperaba ':'"},
        {"a : dialog { key = ; }", "línea 1: se esperaba el valor de key"},
        {"a : dialog { key }", "línea 1: se esperaba '=' o ';' después de key"},
        {"@include \"no-existe.dcl\"", "línea 1: no se encuentra el fichero incluido no-existe.dcl"},
        {"a : dialog { # }", "línea 1: carácter no válido '#'"},
        {"\"suelto\"", "línea 1: se esperaba el nombre de una definición"},
    };
    for (const auto& c : casos) {
        DefinicionDcl def;
        std::string error;
        bool bien = leeDclTexto(c.texto, "prueba.dcl", def, error);
        if (!c.error) {
            EXPECT_TRUE(bien) << c.texto << ": " << error;
        } else {
            EXPECT_FALSE(bien) << c.texto;
            // The name passed to the reader appears in its message, so a user can tell which file
            // is meant.
            EXPECT_NE(error.find(std::string("prueba.dcl, ") + c.error), std::string::npos) << c.texto << ": " << error;
            EXPECT_TRUE(def.dialogos.empty());
        }
    }
}

// Hostile files: a parse error, never a crash or a hang.
TEST(Dcl, FicherosHostilesDanErrorDeLectura) {
    std::string error;
    DefinicionDcl def;
    std::string hondo = "a : dialog {";
    // A hundred thousand levels, none of them closed. The depth has to be limited while reading,
    // since a reader that calls itself for each level would use up the stack.
    for (int i = 0; i < 100000; ++i)
        hondo += ": row {";
    EXPECT_FALSE(leeDclTexto(hondo, "hondo.dcl", def, error));
    EXPECT_NE(error.find("anidamiento excesivo"), std::string::npos) << error;
    std::string grande(10 * 1024 * 1024, ' ');
    // Exactly the 14 characters of a valid dialog, the rest blanks, so the size is the only ground
    // for refusing it.
    grande.replace(0, 14, "a : dialog { }");
    EXPECT_FALSE(leeDclTexto(grande, "grande.dcl", def, error));
    EXPECT_NE(error.find("demasiado grande"), std::string::npos) << error;
    std::string muchos = "a : dialog {";
    // All side by side in one dialog, so the limit on depth doesn't apply and the one on the
    // number of tiles has to.
    for (int i = 0; i < 60000; ++i)
        muchos += "spacer;";
    muchos += "}";
    EXPECT_FALSE(leeDclTexto(muchos, "muchos.dcl", def, error));
    EXPECT_NE(error.find("demasiadas teselas"), std::string::npos) << error;
    pruebas::CarpetaTemporal dir;
    pruebas::escribeTexto(dir / "a.dcl", "@include \"b.dcl\"\na : dialog { }\n");
    pruebas::escribeTexto(dir / "b.dcl", "// b\n@include \"a.dcl\"\n");
    EXPECT_FALSE(leeDcl(dir / "a.dcl", def, error));
    EXPECT_NE(error.find("b.dcl, línea 2: inclusión recursiva de a.dcl"), std::string::npos) << error;
    pruebas::escribeTexto(dir / "c.dcl", "@include \"c.dcl\"\n");
    EXPECT_FALSE(leeDcl(dir / "c.dcl", def, error));
    EXPECT_NE(error.find("inclusión recursiva"), std::string::npos) << error;
}

// ---------------------------------------------------------------- dialogs

namespace {

// What the callbacks saw, for the test to compare afterwards. A callback is a plain function
// pointer and can't carry the test's own variables, so the record is global.
struct Registro {
    std::vector<std::string> sucesos;
    std::string titulo, autor, destino;
    int x = 0, y = 0;
    ads_hdlg anidado = nullptr;
    int estadoAnidado = -99;
    int dcl = -1;
} r;

// Bound to "accept". The tiles are read first, because the last call closes the dialog and stores
// its position. The client data must be a C string here, as the callback adds it to the event.
void alAceptar(ads_callback_packet* p) {
    char b[64];
    ads_get_tile(p->dialog, "nombreProyecto", b, sizeof b);
    r.titulo = b;
    ads_get_tile(p->dialog, "autor", b, sizeof b);
    r.autor = b;
    ads_get_tile(p->dialog, "destino", b, sizeof b);
    r.destino = b;
    r.sucesos.push_back(std::string("aceptar ") + static_cast<const char*>(p->client_data));
    ads_done_positioned_dialog(p->dialog, 1, &r.x, &r.y);
}

// Notes tile, value and reason, in the form the tests compare: "secciones 1 razón 4".
void alPulsar(ads_callback_packet* p) {
    r.sucesos.push_back(std::string(p->tile) + " " + p->value + " razón " + std::to_string(p->reason));
}

// Opens and runs a second dialog inside the callback of the first. ads_start_dialog returns only
// when the inner one is closed, so "anidado cerrado" is noted after whatever happened in it.
void abreAnidado(ads_callback_packet*) {
    ads_hdlg h;
    ASSERT_EQ(ads_new_dialog("Esquema", r.dcl, nullptr, &h), RTNORM);
    // The lambda captures nothing, which is what lets it be passed as a plain function pointer.
    ads_action_tile(h, "boton_imagen", [](ads_callback_packet* p) {
        r.sucesos.push_back("imagen " + std::to_string(p->x) + "," + std::to_string(p->y));
        ads_term_dialog();  // closes every level
    });
    ads_start_dialog(h, &r.estadoAnidado);
    r.sucesos.push_back("anidado cerrado " + std::to_string(r.estadoAnidado));
}

class Dialogos : public ::testing::Test {
protected:
    void SetUp() override {
        // First of all, since the load below writes the dialog file's number into the new record.
        r = Registro{};
        guion = std::make_unique<Guion>(sesion());
        // Messages of the session go to this script object, whose transcript the tests can read.
        sesion().fijaInterfaz(guion.get());
        dialogos().fijaConductor(&conductor);
        ASSERT_EQ(ads_load_dialog((kDatos + "/prueba.dcl").c_str(), &r.dcl), RTNORM);
        ASSERT_GE(r.dcl, 0);
    }
    // The session and the dialogs outlive the fixture, while the script object and the conductor
    // are members of it. Both pointers are therefore cleared here, before those members are
    // destroyed.
    void TearDown() override {
        ads_unload_dialog(r.dcl);
        dialogos().fijaConductor(nullptr);
        sesion().fijaInterfaz(nullptr);
    }
    // Reads one step in the notation of the script and queues it for the dialog of that name.
    // Nothing happens until that dialog is started.
    void paso(const char* dialogo, const char* texto) {
        PasoDialogo p;
        ASSERT_TRUE(leePasoDialogo(texto, p)) << texto;
        conductor.anade(dialogo, p);
    }
    ConductorGuionDialogos conductor;
    std::unique_ptr<Guion> guion;
};

}  // namespace

TEST_F(Dialogos, AceptarLeeLasTeselasYCierraConUno) {
    ads_hdlg h;
    ASSERT_EQ(ads_new_positioned_dialog("Proyectos", r.dcl, nullptr, -1, -1, &h), RTNORM);
    // The dialog keeps the pointer and hands it to the callback later; the event "aceptar dialogo"
    // shows that it arrived.
    static char datos[] = "dialogo";
    ads_action_tile(h, "accept", alAceptar);
    ads_client_data_tile(h, "accept", datos);
    paso("Proyectos", "pon nombreProyecto Túnel de Vallirana");
    paso("Proyectos", "pon destino html");
    paso("Proyectos", "espera fich 0");
    paso("Proyectos", "espera contar 1");
    paso("Proyectos", "mueve 40 60");
    paso("Proyectos", "pulsa accept");
    int estado = -1;
    ASSERT_EQ(ads_start_dialog(h, &estado), RTNORM);
    EXPECT_EQ(estado, 1);
    EXPECT_EQ(r.titulo, "Túnel de Vallirana");
    // No step touched this tile, so the value is the one the dialog opened with.
    EXPECT_EQ(r.autor, "Anónimo");
    EXPECT_EQ(r.destino, "html");
    EXPECT_EQ(r.sucesos, std::vector<std::string>{"aceptar dialogo"});
    // What goes wrong in a step is collected by the conductor and doesn't stop the dialog, so it
    // has to be looked at afterwards. The part after << is evaluated only if the check fails, so
    // [0] isn't reached on an empty list.
    EXPECT_TRUE(conductor.fallos().empty()) << conductor.fallos()[0];
    // The position it was closed at opens the next one at the same place.
    EXPECT_EQ(r.x, 40);
    EXPECT_EQ(r.y, 60);
    ASSERT_EQ(ads_new_positioned_dialog("Proyectos", r.dcl, nullptr, r.x, r.y, &h), RTNORM);
    // Callbacks and client data belong to one opened dialog and have to be bound again for the
    // next, even under the same name.
    ads_action_tile(h, "accept", alAceptar);
    ads_client_data_tile(h, "accept", datos);
    paso("Proyectos", "pulsa accept");
    ads_start_dialog(h, &estado);
    // No step moves the window this time, so alAceptar gets back the position the dialog was
    // opened with.
    EXPECT_EQ(r.x, 40);
    EXPECT_EQ(r.y, 60);
    EXPECT_TRUE(dialogos().abiertos().empty());
}

TEST_F(Dialogos, CancelarSinAccionCierraConCeroYAceptarSinAccionConUno) {
    ads_hdlg h;
    ASSERT_EQ(ads_new_dialog("Proyectos", r.dcl, nullptr, &h), RTNORM);
    // The DCL action of "editarEje" is never run: without a bound callback
    // the button does nothing.
    paso("Proyectos", "pulsa editarEje");
    // The blank at the end is followed by nothing: the expected value is empty.
    paso("Proyectos", "espera nombreProyecto ");
    paso("Proyectos", "pulsa cancel");
    int estado = -1;
    ads_start_dialog(h, &estado);
    EXPECT_EQ(estado, 0);
    ASSERT_EQ(ads_new_dialog("Proyectos", r.dcl, nullptr, &h), RTNORM);
    paso("Proyectos", "pulsa accept");
    ads_start_dialog(h, &estado);
    EXPECT_EQ(estado, 1);
    // With no step left the user closes the window: status 0.
    ASSERT_EQ(ads_new_dialog("Esquema", r.dcl, nullptr, &h), RTNORM);
    ads_start_dialog(h, &estado);
    EXPECT_EQ(estado, 0);
    EXPECT_EQ(ads_new_dialog("NoExiste", r.dcl, nullptr, &h), RTERROR);
    // The dialog wasn't created, so there is nothing to start, and the call has to say so and not
    // wait.
    EXPECT_EQ(ads_start_dialog(h, &estado), RTERROR);
}

// A callback opens a nested dialog; terminate from there closes both levels,
// each with status 0 (half-entered data is never an acceptance).
TEST_F(Dialogos, TerminarDesdeUnDialogoAnidadoCierraTodosConCero) {
    ads_hdlg h;
    ASSERT_EQ(ads_new_dialog("Proyectos", r.dcl, nullptr, &h), RTNORM);
    ads_action_tile(h, "editarEje", abreAnidado);
    ads_action_tile(h, "accept", alAceptar);
    paso("Proyectos", "pon nombreProyecto medio escrito");
    paso("Proyectos", "pulsa editarEje");
    paso("Proyectos", "pulsa accept");  // never reached
    // Steps are kept by dialog name. The inner dialog finds this one although a step for
    // "Proyectos" was queued before it.
    paso("Esquema", "imagen boton_imagen 12 7");
    int estado = -1;
    ads_start_dialog(h, &estado);
    EXPECT_EQ(estado, 0);
    EXPECT_EQ(r.estadoAnidado, 0);
    // The click comes first, then the return from the inner dialog: the callback that opened it
    // still runs to its end after everything was told to close.
    EXPECT_EQ(r.sucesos, (std::vector<std::string>{"imagen 12,7", "anidado cerrado 0"}));
    // The name was typed but never accepted, so alAceptar didn't run and nothing was copied.
    EXPECT_TRUE(r.titulo.empty());
    EXPECT_TRUE(dialogos().abiertos().empty());
}

TEST_F(Dialogos, RazonesDeLasAccionesYGrupoDeRadio) {
    ads_hdlg h;
    ASSERT_EQ(ads_new_dialog("Proyectos", r.dcl, nullptr, &h), RTNORM);
    for (const char* k : {"secciones", "nombreProyecto", "destino", "contar"})
        ads_action_tile(h, k, alPulsar);
    // ads_add_list has no argument for the tile: it fills the list that ads_start_list opened,
    // until ads_end_list. The three calls belong together.
    ads_start_list(h, "secciones", LIST_NEW, 0);
    for (const char* s : {"0+000", "0+020", "0+040"})
        ads_add_list(s);
    ads_end_list();
    paso("Proyectos", "pon secciones 1");
    paso("Proyectos", "pulsa secciones doble");
    paso("Proyectos", "pon nombreProyecto T");
    // The step presses the radio button "imp", but the action that runs is that of its group: the
    // tile is "destino" and the value is the button's key.
    paso("Proyectos", "pon imp 1");
    paso("Proyectos", "pon contar 0");
    paso("Proyectos", "espera destino imp");
    // Closes with a status of its own, which ads_start_dialog passes on unchanged.
    paso("Proyectos", "cierra 3");
    int estado = -1;
    ads_start_dialog(h, &estado);
    EXPECT_EQ(estado, 3);
    // Reason 1 is an ordinary choice, 4 a double click and 2 an edit box that was left. The double
    // click keeps the value 1, the row chosen before.
    EXPECT_EQ(r.sucesos,
              (std::vector<std::string>{"secciones 1 razón 1", "secciones 1 razón 4", "nombreProyecto T razón 2",
                                        "destino imp razón 1", "contar 0 razón 1"}));
    EXPECT_TRUE(conductor.fallos().empty());
}

TEST_F(Dialogos, ListasModosEImagenes) {
    ads_hdlg h;
    ASSERT_EQ(ads_new_dialog("Proyectos", r.dcl, nullptr, &h), RTNORM);
    // The host's own object behind the handle, used to look at states for which there is no ads_
    // call here.
    Dialogo* d = dialogos().dialogo(h);
    char b[64];
    ASSERT_EQ(ads_get_tile(h, "escala", b, sizeof b), RTNORM);
    // A list's value is the position of the chosen row, counted from 0, so "1" is the second row,
    // 1:200.
    EXPECT_STREQ(b, "1");
    EXPECT_EQ(d->tesela("escala")->lista, (std::vector<std::string>{"1:100", "1:200", "1:500"}));
    // Change the second item, append one, then a new list.
    ASSERT_EQ(ads_start_list(h, "escala", LIST_CHANGE, 1), RTNORM);
    ads_add_list("1:250");
    ads_end_list();
    ads_start_list(h, "escala", LIST_APPEND, 0);
    ads_add_list("1:1000");
    ads_end_list();
    EXPECT_EQ(d->tesela("escala")->lista, (std::vector<std::string>{"1:100", "1:250", "1:500", "1:1000"}));
    // The list has four rows, so position 9 doesn't exist and the call is refused.
    EXPECT_EQ(ads_start_list(h, "escala", LIST_CHANGE, 9), RTERROR);
    EXPECT_EQ(ads_start_list(h, "autor", LIST_NEW, 0), RTERROR);  // no list
    ads_start_list(h, "escala", LIST_NEW, 0);
    ads_add_list("1:50");
    ads_end_list();
    ads_get_tile(h, "escala", b, sizeof b);
    EXPECT_STREQ(b, "");  // the old selection is gone
    // After LIST_NEW there is one row left, so only "0" can be chosen, though "3" was a row of the
    // former list.
    EXPECT_EQ(ads_set_tile(h, "escala", "3"), RTERROR);
    EXPECT_EQ(ads_set_tile(h, "escala", "0"), RTNORM);
    ads_start_list(h, "secciones", LIST_NEW, 0);
    for (const char* s : {"a", "b", "c"})
        ads_add_list(s);
    ads_end_list();
    // The value holds several positions separated by blanks. "escala" allows one choice only and
    // refuses the same form below.
    EXPECT_EQ(ads_set_tile(h, "secciones", "0 2"), RTNORM);  // multiple selection
    EXPECT_EQ(ads_set_tile(h, "escala", "0 1"), RTERROR);
    // Modes.
    ads_mode_tile(h, "editarEje", MODE_DISABLE);
    EXPECT_FALSE(d->tesela("editarEje")->activa);
    ads_mode_tile(h, "nombreProyecto", MODE_SETSEL);
    // MODE_SETSEL does two things: it moves the focus to the tile and selects its text.
    EXPECT_EQ(d->foco, "nombreProyecto");
    EXPECT_TRUE(d->tesela("nombreProyecto")->seleccionTexto);
    EXPECT_EQ(ads_mode_tile(h, "noexiste", MODE_ENABLE), RTERROR);
    ads_action_tile(h, "editarEje", alPulsar);
    paso("Proyectos", "pulsa editarEje");  // disabled: nothing happens
    ads_mode_tile(h, "accept", MODE_SETFOCUS);
    // Images: a fill, a vector and a slide, in the tile's pixels.
    ads_hdlg h2;
    // Opened on top of the first dialog, which hasn't been started yet. It is also finished first,
    // below.
    ASSERT_EQ(ads_new_dialog("Esquema", r.dcl, nullptr, &h2), RTNORM);
    short w = 0, alto = 0;
    ASSERT_EQ(ads_dimensions_tile(h2, "esquema", &w, &alto), RTNORM);
    EXPECT_EQ(w, 240);
    EXPECT_EQ(alto, 160);
    // As with lists, the drawing calls name no tile: they go to the one opened here, until
    // ads_end_image.
    ASSERT_EQ(ads_start_image(h2, "esquema"), RTNORM);
    ads_fill_image(0, 0, w, alto, 0);
    ads_vector_image(0, 0, w, alto, 1);
    EXPECT_EQ(ads_slide_image(0, 0, w, alto, (kDatos + "/seccion.sld").c_str()), RTNORM);
    EXPECT_EQ(ads_slide_image(0, 0, w, alto, "no-existe.sld"), RTERROR);
    ads_end_image();
    const auto& ops = dialogos().dialogo(h2)->tesela("esquema")->imagen;
    // The fill and the line make 2, the slide adds 8, and the slide that wasn't found adds
    // nothing.
    ASSERT_EQ(ops.size(), 2u + 8u);
    EXPECT_EQ(ops[3].x1, 24);   // 100 of 1000 across 240 pixels
    EXPECT_EQ(ops[3].y1, 144);  // 900 of 1000 down 160 pixels
    ads_mode_tile(h2, "boton_imagen", MODE_FLIP);
    EXPECT_TRUE(dialogos().dialogo(h2)->tesela("boton_imagen")->resaltada);
    ads_get_tile(h2, "avanzado", b, sizeof b);
    EXPECT_STREQ(b, "0");
    int estado;
    paso("Esquema", "pulsa accept");
    ads_start_dialog(h2, &estado);
    EXPECT_EQ(estado, 1);
    paso("Proyectos", "cierra 0");
    ads_start_dialog(h, &estado);
    // "editarEje" has a callback bound, so an empty record shows that the disabled button didn't
    // run it.
    EXPECT_TRUE(r.sucesos.empty());
    // The disabled button was not pressed: the script is told so.
    EXPECT_EQ(conductor.fallos(), std::vector<std::string>{"Proyectos: la tesela editarEje está desactivada"});
    // A value longer than the buffer is cut at a character boundary.
    ASSERT_EQ(ads_new_dialog("Proyectos", r.dcl, nullptr, &h), RTNORM);
    ads_set_tile(h, "autor", "Señora Núñez");
    // Room for three bytes and the closing zero. "S" and "e" take two, and "ñ" needs two more in
    // UTF-8, so it is left out whole and not cut in half.
    char corto[4];
    ads_get_tile(h, "autor", corto, sizeof corto);
    EXPECT_STREQ(corto, "Se");
    paso("Proyectos", "cierra 0");
    ads_start_dialog(h, &estado);
}

// Dialog steps in the host's script, and the load errors of a bad file.
TEST_F(Dialogos, PasosDeDialogoEnElGuionYErroresDeCarga) {
    pruebas::CarpetaTemporal dir;
    pruebas::escribeTexto(dir / "malo.dcl", "a : dialog {\n  : boton { }\n}\n");
    int id = 0;
    EXPECT_EQ(ads_load_dialog((dir / "malo.dcl").c_str(), &id), RTERROR);
    // The number was 0 before the call; a failed load sets it to -1, so it can't be mistaken for a
    // loaded file.
    EXPECT_EQ(id, -1);
    // The caller gets only RTERROR. The cause, with file and line, goes to the session's
    // interface, here the fixture's script object.
    EXPECT_NE(guion->transcripcionTexto().find("malo.dcl, línea 2: tesela desconocida: boton"), std::string::npos)
        << guion->transcripcionTexto();
    EXPECT_EQ(ads_load_dialog("no-existe.dcl", &id), RTERROR);
    // A bare name comes only from the support folders, not the current one.
    auto previa = std::filesystem::current_path();
    // The current folder belongs to the whole process, so it is put back below, before other tests
    // run.
    std::filesystem::current_path(dir.ruta());
    pruebas::escribeTexto(dir / "aqui.dcl", "aqui : dialog { ok_only; }\n");
    sesion().fijaRutasSoporte({});
    // The file is in the current folder and is still not found, because the list of support
    // folders is empty.
    EXPECT_EQ(ads_load_dialog("aqui.dcl", &id), RTERROR);
    sesion().fijaRutasSoporte({dir.ruta()});
    // With the folder listed the file is found, and the case of the name doesn't matter.
    EXPECT_EQ(ads_load_dialog("AQUI.DCL", &id), RTNORM);
    ads_unload_dialog(id);
    sesion().fijaRutasSoporte({});
    std::filesystem::current_path(previa);
    Guion g(sesion());
    g.fijaLineas({"dialogo Proyectos pon autor Ana", "dialogo Proyectos pulsa accept"});
    std::string error;
    // No dialog is open while the script runs: its lines only queue their steps, and the dialog
    // opened further down uses them.
    ASSERT_TRUE(g.ejecuta(error)) << error;
    // Interface and conductor are both switched to g: the steps come from its conductor, and the
    // lines about the dialog go to its transcript.
    sesion().fijaInterfaz(&g);
    dialogos().fijaConductor(&g.conductorDialogos());
    ads_hdlg h;
    ASSERT_EQ(ads_new_dialog("Proyectos", r.dcl, nullptr, &h), RTNORM);
    int estado = -1;
    ads_start_dialog(h, &estado);
    EXPECT_EQ(estado, 1);
    EXPECT_NE(g.transcripcionTexto().find("DIALOGO Proyectos: pon autor Ana"), std::string::npos)
        << g.transcripcionTexto();
    EXPECT_NE(g.transcripcionTexto().find("DIALOGO Proyectos cerrado: estado 1"), std::string::npos);
    // g ends with this test body, before TearDown, so the session goes back to the fixture's
    // script object.
    sesion().fijaInterfaz(guion.get());
}

// Mutated and cut dialog files: a definition or a message, nothing else.
TEST(Dcl, LectorResisteFicherosMutados) {
    std::string base = pruebas::leeTexto(kDatos + "/prueba.dcl");
    // Takes out the 20 characters of the include line and puts the included text in front instead.
    // The prototypes are then defined before their use, and the mutations reach them too.
    base.replace(base.find("@include \"comun.dcl\""), 20, "");
    base = pruebas::leeTexto(kDatos + "/comun.dcl") + base;
    // A fixed seed: each run tries the same 500 texts, so a failure can be repeated.
    std::mt19937 azar(27);
    // Mostly the characters that have a meaning in DCL, so that many mutations change the
    // structure and not just a name.
    const std::string alfabeto = "{}:;=\"\\/*@ \nabc_019";
    int errores = 0;
    for (int i = 0; i < 500; ++i) {
        std::string t = pruebas::muta(base, azar, alfabeto, 6);
        DefinicionDcl def;
        std::string error;
        if (!leeDclTexto(t, "mutado.dcl", def, error)) {
            ++errores;
            // rfind from position 0 tests the start of the message: it has to open with the file
            // name and a line. A mutated text that still reads as valid is fine and isn't checked
            // further.
            EXPECT_EQ(error.rfind("mutado.dcl, línea ", 0), 0u) << error;
        }
    }
    // If no text at all were refused, the mutations would have tested nothing.
    EXPECT_GT(errores, 0);
}
