// The seven reference lists on disk: loaded from "Listas.lst" at start, saved back after a
// change.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/Interacao.h"
#include "base/ListaTextos.h"

namespace quenvara {

inline constexpr std::string_view kNomeArquivoListas = "Listas.lst";

// "Listas.lst" in the program's own folder.
std::filesystem::path CaminhoListasPadrao();

enum class SituacaoListas { Carregadas, ArquivoInexistente };

// What this copy of the program last knew of "Listas.lst" on disk: its bytes (as a hash) and how
// many entries each list had then. Entries past those counts are the ones this copy added.
struct ListasLidas {
    std::uint64_t marca = 0;
    std::array<std::size_t, 7> tamanhos{};  // in the order of kListasArquivadas
};

// Fills the seven lists from the archive, read whole at one time, so that another copy of the
// program saving it meanwhile is never taken for damage. When the archive is missing, shows the
// message that the lists were not loaded and returns ArquivoInexistente (the program is to end).
// A damaged archive or a missing member is raised as a Falha with the archive's text; the lists
// read so far stay.
SituacaoListas CarregaListas(ListasReferencia& listas, const std::filesystem::path& arquivo,
                             Interacao& interacao);
// The same, keeping what was read in `lidas`.
SituacaoListas CarregaListas(ListasReferencia& listas, const std::filesystem::path& arquivo,
                             Interacao& interacao, ListasLidas& lidas);

// Writes the seven lists into a new archive that replaces `arquivo` only once complete. Every
// saving holds the lock beside the archive (".Listas.lst.trava"), so that two savings never
// interleave, and, holding it, first removes what a saving ended midway (the program killed)
// left: a new archive beside the old one, its working folder in the system's temporary folder.
// `arquivo` is checked as every save's target is (DestinoDaGravacao): a symbolic link is
// followed, and the archive it leads to replaced in its own folder, where the lock is too.
void SalvaLista(const ListasReferencia& listas, const std::filesystem::path& arquivo);

// Saves as SalvaLista does, so that copies of the program saving the same "Listas.lst" lose
// nothing of each other's: the lists only ever grow at their ends, so when the archive changed
// since `lidas` (another copy saved), it is read again and each list is saved as the archive now
// holds it followed by the entries this copy added (past `lidas`) that it does not hold. Under a
// lock, so that two saves never interleave. `listas` becomes what was saved and `lidas` what the
// archive now holds.
void SalvaListaMesclando(ListasReferencia& listas, const std::filesystem::path& arquivo,
                         ListasLidas& lidas);

// The entries of a list file's text (CR LF, LF or CR end a line; a final line end adds no
// entry; code 0 ends the text), each trimmed when `apara` says so. The list keeps the text
// itself: no entry is copied.
ListaTextos LeTextoLista(std::string texto, bool apara = false);

// The text of a list file: every entry followed by CR LF.
std::string TextoLista(const ListaTextos& lista);

}  // namespace quenvara
