/*
 * Keeps two tables shared by the whole process: the followers of each frame and the last options
 * word told to them. registraSeguidor fills the first, and notificaOpciones compares a new word
 * with the second, calls the followers and then records it. retiraSeguidor clears both, so a frame
 * without followers keeps no remembered word.
 */
#include "canvas/seguidores_canvas.h"

#include <map>

namespace {

std::multimap<wxFrame*, SeguidorCanvas*>& registro() {
    static std::multimap<wxFrame*, SeguidorCanvas*> r;
    return r;
}

// The options word last told to the followers of each frame; a frame whose
// followers were never told counts as told a word that no canvas reports.
constexpr uint32_t OPCIONES_NUNCA_NOTIFICADAS = 0x12345678u;
std::map<wxFrame*, uint32_t>& ultimasOpciones() {
    static std::map<wxFrame*, uint32_t> u;
    return u;
}

// Shared by all frames, so a word for one frame is also dropped while another frame's followers
// are being told.
int notificando = 0;

}  // namespace

void registraSeguidor(wxFrame* frame, SeguidorCanvas* seguidor) { registro().emplace(frame, seguidor); }

void retiraSeguidor(SeguidorCanvas* seguidor) {
    auto& r = registro();
    for (auto it = r.begin(); it != r.end(); ++it) {
        if (it->second == seguidor) {
            // Taken before the erase, which invalidates the iterator.
            wxFrame* frame = it->first;
            r.erase(it);
            // With the word forgotten, a follower registered later under this frame is told even
            // an unchanged word.
            if (r.count(frame) == 0)
                ultimasOpciones().erase(frame);
            return;
        }
    }
}

void notificaOpciones(wxFrame* frame, uint32_t opciones) {
    if (notificando++ != 0) {
        --notificando;
        return;
    }
    auto ultima = ultimasOpciones().find(frame);
    const uint32_t anterior = ultima != ultimasOpciones().end() ? ultima->second : OPCIONES_NUNCA_NOTIFICADAS;
    if (frame == nullptr || opciones == anterior) {
        --notificando;
        return;
    }
    // A copy: an update may build or destroy windows.
    const std::vector<SeguidorCanvas*> seguidores = getSeguidores(frame);
    for (SeguidorCanvas* s : seguidores)
        s->actualiza(opciones);
    // With nobody told, nothing is recorded, so the same word still reaches a follower that
    // registers later.
    if (!seguidores.empty())
        ultimasOpciones()[frame] = opciones;
    --notificando;
}

std::vector<SeguidorCanvas*> getSeguidores(wxFrame* frame) {
    std::vector<SeguidorCanvas*> seguidores;
    auto rango = registro().equal_range(frame);
    for (auto it = rango.first; it != rango.second; ++it)
        seguidores.push_back(it->second);
    return seguidores;
}

std::vector<SeguidorCanvas*> getSeguidores() {
    std::vector<SeguidorCanvas*> seguidores;
    for (auto& [frame, s] : registro())
        seguidores.push_back(s);
    return seguidores;
}
