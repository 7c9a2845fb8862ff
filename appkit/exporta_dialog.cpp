/*
 * Lets the user choose which columns of a table to export and, when a file is wanted, its format
 * and path. The constructor reads the column names once and makes one check box for each; later
 * code finds the boxes again by id instead of keeping pointers. Format and path live in formato
 * and fichero, which validators tie to the controls, so handlers transfer from the window before
 * reading them and back to it after changing them. OnOK makes the final checks and settles the
 * path before the dialog closes.
 */
#include "appkit/exporta_dialog.h"

#include "appbase/filtros.h"
#include "appkit/interaccion.h"
#include "appkit/ventanas.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>
#include <wx/valtext.h>

namespace {

constexpr int ID_EXAMINAR = 5999;
constexpr int ID_FICHERO = 6000;
constexpr int ID_SALIDA = 6001;
// Column c has id 6002 + c, so column 3 is 6005. The ids from here upwards belong to the columns,
// and any new fixed control needs one outside that range.
constexpr int ID_PRIMERA_COLUMNA = 6002;

// The position of a row in kFormatos is the format code: it is the radio button's index, the value
// kept in formato and the argument of extension. Reordering the rows changes what each code means.
struct Formato {
    const char* etiqueta;
    const char* extension;
    int filtro;  // entry of filtrosFichero
};
const Formato kFormatos[] = {
    {"Texto", "txt", 17},
    {"Excel", "csv", 18},
    {"Html", "html", 19},
};
// Bounds every index into kFormatos, so it has to grow with the table.
constexpr int NUM_FORMATOS = 3;

}  // namespace

wxBEGIN_EVENT_TABLE(SerializableExportaDialog, wxDialog)
    EVT_BUTTON(wxID_OK, SerializableExportaDialog::OnOK)
    EVT_BUTTON(ID_EXAMINAR, SerializableExportaDialog::OnExaminar)
    EVT_UPDATE_UI(ID_EXAMINAR, SerializableExportaDialog::OnUpdateUIExaminar)
    EVT_RADIOBOX(ID_SALIDA, SerializableExportaDialog::OnSalida)
wxEND_EVENT_TABLE()

const char* SerializableExportaDialog::extension(int codigo) {
    // A code outside the table gives an empty text: 1 gives "csv", 3 gives "".
    return codigo >= 0 && codigo < NUM_FORMATOS ? kFormatos[codigo].extension : "";
}

// A null table counts as having no columns, which leaves no boxes to check, so OnOK will refuse to
// finish. Without conFicheroSalida neither the format choice nor the file controls are created.
SerializableExportaDialog::SerializableExportaDialog(wxWindow* padre, int id, Serializable* tabla,
                                                     bool conFicheroSalida)
    : wxDialog(padre, id, textoTraducido("Exportar tabla"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               "dialog"),
      numColumnas(tabla != nullptr ? tabla->getNumColumnas() : 0),
      conFichero(conFicheroSalida) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* fila = new wxBoxSizer(wxHORIZONTAL);

    auto* caja = new wxStaticBoxSizer(wxVERTICAL, this, textoTraducido("Columnas"));
    auto* rejilla = new wxFlexGridSizer(2, 0, 0);
    rejilla->AddGrowableCol(0);
    rejilla->AddGrowableCol(1);
    for (int c = 0; c < numColumnas; ++c) {
        std::string nombre, opciones;
        int tipo = 0;
        tabla->describeColumna(c, nombre, tipo, opciones);
        auto* marca = new wxCheckBox(caja->GetStaticBox(), ID_PRIMERA_COLUMNA + c, textoTraducido(nombre.c_str()),
                                     wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
        marca->SetValue(true);
        rejilla->Add(marca, 0, wxALL, 5);
    }
    caja->Add(rejilla, 1, wxALL, 5);
    fila->Add(caja, 2, wxALL | wxEXPAND, 5);

    if (conFichero) {
        wxArrayString etiquetas;
        for (const Formato& f : kFormatos)
            etiquetas.Add(textoTraducido(f.etiqueta));
        fila->Add(new wxRadioBox(this, ID_SALIDA, textoTraducido("Salida"), wxDefaultPosition, wxDefaultSize, etiquetas,
                                 1, wxRA_SPECIFY_COLS, wxGenericValidator(&formato), "radioBox"),
                  1, wxALL | wxEXPAND, 5);
    }
    sizer->Add(fila, 1, wxEXPAND, 0);

    if (conFichero) {
        auto* cajaFichero = new wxStaticBoxSizer(wxHORIZONTAL, this, textoTraducido("Fichero"));
        cajaFichero->Add(new wxTextCtrl(cajaFichero->GetStaticBox(), ID_FICHERO, wxEmptyString, wxDefaultPosition,
                                        wxSize(350, -1), wxTE_READONLY, wxTextValidator(wxFILTER_NONE, &fichero),
                                        "text"),
                         0, wxALL, 5);
        cajaFichero->Add(new wxButton(cajaFichero->GetStaticBox(), ID_EXAMINAR, textoTraducido("Examinar..."),
                                      wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button"),
                         0, wxALL, 5);
        sizer->Add(cajaFichero, 0, wxEXPAND | wxALL, 5);
    }
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
    SetSizerAndFit(sizer);
    Centre(wxBOTH);
    TransferDataToWindow();
}

// Appends in ascending order without clearing the vector first, so callers pass an empty one.
void SerializableExportaDialog::getColumnas(std::vector<int>& columnas) const {
    for (int c = 0; c < numColumnas; ++c) {
        auto* marca = dynamic_cast<wxCheckBox*>(FindWindow(ID_PRIMERA_COLUMNA + c));
        if (marca != nullptr && marca->GetValue())
            columnas.push_back(c);
    }
}

// Zero exactly when no box is checked; columns 0 and 2 give 5. The modulo keeps the shift below
// 32, so column 33 shares bit 1 with column 1, and in wider tables only getColumnas tells them
// apart.
uint32_t SerializableExportaDialog::getMascaraColumnas() const {
    std::vector<int> columnas;
    getColumnas(columnas);
    uint32_t mascara = 0;
    for (int c : columnas)
        mascara |= 1u << (c % 32);
    return mascara;
}

void SerializableExportaDialog::OnOK(wxCommandEvent&) {
    if (getMascaraColumnas() == 0) {
        muestraMensaje(textoTraducido("Debe seleccionar al menos una columna para exportar."),
                       textoTraducido("Exportar Tabla"), wxOK | wxICON_INFORMATION, this);
        return;
    }
    if (!Validate() || !TransferDataFromWindow())
        return;
    if (conFichero) {
        wxFileName nombre(fichero);
        // The chosen format decides the extension, whatever was in the path: "datos.txt" with
        // format 1 becomes "datos.csv".
        nombre.SetExt(extension(formato));
        // A relative name is resolved against the current directory now, so a later change of
        // directory cannot move the output.
        if (!nombre.IsAbsolute())
            nombre.MakeAbsolute();
        nombre.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
        fichero = nombre.GetFullPath();
    }
    if (IsModal()) {
        EndModal(wxID_OK);
    } else {
        SetReturnCode(wxID_OK);
        Hide();
    }
}

void SerializableExportaDialog::OnExaminar(wxCommandEvent&) {
    // Brings in the format selected at this moment, which decides the filter offered below.
    TransferDataFromWindow();
    const int codigo = formato >= 0 && formato < NUM_FORMATOS ? formato : 0;
    wxString elegido;
    if (!pideFichero(this, textoTraducido("Fichero de salida"),
                     textoTraducido(filtrosFichero[kFormatos[codigo].filtro]), wxFD_SAVE | wxFD_OVERWRITE_PROMPT,
                     elegido))
        return;
    // Reached only when a file was chosen; cancelling keeps the previous path. The transfer back
    // is what shows the new one in the read-only field.
    fichero = elegido;
    TransferDataToWindow();
}

// The button's update event serves to refresh OK and the file controls as well. Without the file
// controls there is no such button to trigger it, and the check in OnOK is what stops an empty
// selection.
void SerializableExportaDialog::OnUpdateUIExaminar(wxUpdateUIEvent&) {
    TransferDataFromWindow();
    bool acepta = getMascaraColumnas() != 0;
    if (conFichero && acepta) {
        if (fichero.empty()) {
            acepta = false;
        } else {
            // The volume is kept so that the folder is looked up on its own drive. A bare name
            // such as "datos.csv" has no folder and is accepted, since OnOK makes it absolute.
            const wxString carpeta = wxFileName(fichero).GetPath(wxPATH_GET_VOLUME);
            acepta = carpeta.empty() || wxFileName::DirExists(carpeta);
        }
    }
    habilitaControl(acepta, wxID_OK, this);
    habilitaControl(conFichero, ID_FICHERO, this);
    habilitaControl(conFichero, ID_EXAMINAR, this);
}

void SerializableExportaDialog::OnSalida(wxCommandEvent& evento) {
    // Every offered format writes a file.
    conFichero = true;
    evento.Skip();
}
