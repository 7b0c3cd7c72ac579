// The seven reference lists on disk: loaded from "Listas.lst" at start, saved back after a
// change.
#pragma once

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

// Fills the seven lists from the archive. When the archive is missing, shows the message that
// the lists were not loaded and returns ArquivoInexistente (the program is to end). A damaged
// archive or a missing member is raised as a Falha with the archive's text; the lists read so
// far stay.
SituacaoListas CarregaListas(ListasReferencia& listas, const std::filesystem::path& arquivo,
                             Interacao& interacao);

// Writes the seven lists into a new archive that replaces `arquivo` only once complete.
void SalvaLista(const ListasReferencia& listas, const std::filesystem::path& arquivo);

// The entries of a list file's text (CR LF, LF or CR end a line; a final line end adds no
// entry; code 0 ends the text), each trimmed when `apara` says so. The list keeps the text
// itself: no entry is copied.
ListaTextos LeTextoLista(std::string texto, bool apara = false);

// The text of a list file: every entry followed by CR LF.
std::string TextoLista(const ListaTextos& lista);

}  // namespace quenvara
