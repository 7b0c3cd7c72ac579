// Loading a record file into the record table, with every check of every record.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Interacao.h"
#include "base/LinhasIgnoradas.h"
#include "base/ListaTextos.h"
#include "base/TabelaErros.h"
#include "base/TabelaRegistros.h"
#include "validation/LeitorLinhas.h"
#include "validation/LeituraCodificada.h"
#include "validation/MascarasBloco.h"
#include "validation/RespostasLinhasCurtas.h"
#include "validation/TamanhoDoArquivo.h"

namespace quenvara {

enum class SituacaoCarga {
    Carregado,    // read to its end, or stopped by the user's No: the caller goes on
    Inexistente,  // no such file: "Arquivo inexistente." was shown; the caller goes on
    NaoAberto,    // could not be opened, or is no regular file: its message was shown; the
                  // caller abandons its action
};

struct ResultadoCarga {
    SituacaoCarga situacao = SituacaoCarga::Carregado;
    // Records accepted (also when the record table does not keep them).
    std::int64_t qtdRegistros = 0;
    // NomeArquivoGerado, derived from the last record's generation date; set when Carregado.
    std::string nomeArquivoGerado;
    // Numbers (from 1) of the lines with fewer than 24 fields: the skipped ones, and the one
    // that stopped the reading when the user answered No.
    std::vector<std::int64_t> linhasCurtas;
    // The fingerprint of each of linhasCurtas, in the same order (LoteLinhas::Impressao): what
    // the answers to them are kept by (RespostasLinhasCurtas).
    std::vector<std::uint64_t> impressoesCurtas;
    // True when the user stopped the reading with No.
    bool interrompido = false;
    // The lines that became records and held data their records do not (DadosIgnorados), in
    // file order; up to where the reading stopped.
    std::vector<LinhaComDadosIgnorados> linhasComDadosIgnorados;
    // The record fields that hold a "?" the reading wrote in place of a character, in record
    // order, each once; up to where the reading stopped.
    std::vector<CampoSubstituido> camposSubstituidos;
    // The encoding the file was read in, and the "?" that converting it from UTF-8 writes in
    // place of characters: in the whole file, also when the reading stopped before its end.
    CodificacaoArquivo codificacao = CodificacaoArquivo::Windows1252;
    std::int64_t caracteresSubstituidos = 0;

    // The lines left out of the records: the skipped ones, and the one the reading stopped at;
    // and what the records lost: data after a 24th field or a code 0, characters replaced.
    // Views of the vectors above.
    LinhasIgnoradas Ignoradas() const {
        LinhasIgnoradas ignoradas{linhasCurtas, 0, linhasComDadosIgnorados, caracteresSubstituidos,
                                  camposSubstituidos};
        if (interrompido && !linhasCurtas.empty()) {
            ignoradas.ignoradas = ignoradas.ignoradas.first(linhasCurtas.size() - 1);
            ignoradas.interrupcao = linhasCurtas.back();
        }
        return ignoradas;
    }
};

// What a load checks against and fills.
struct TabelasCarga {
    const ListasReferencia& listas;
    TabelaRegistros& registros;
    TabelaErros& erros;
};

struct OpcoesCarga {
    // What the user is told, before the file's name, when there is no file of that name (cp1252).
    std::string_view textoInexistente = "Arquivo inexistente.";
    // False for a caller that never shows the records (the command line's text report): the
    // record table then stays empty, and everything else comes out as with it.
    bool guardaRegistros = true;
    // From this size on, the file is read, split and checked on two threads when the machine
    // has more than one processor (the questions, messages and progress stay on the calling
    // thread). Everything comes out the same either way.
    std::int64_t tamanhoMinimoLeituraAntecipada = std::int64_t{4} << 20;
    // How many bytes the splitting compares at a time; by default the most this processor
    // can (for measurements and tests: both ways give the same).
    std::optional<InstrucoesMascaras> instrucoes = std::nullopt;
    // How many bytes each read from the file asks for (for tests: any size gives the same).
    std::size_t tamanhoBlocoLeitura = LeitorLinhas::kTamanhoBloco;
    // Answers given to short lines by an earlier load of the file: a short line whose
    // fingerprint has one takes it (RespostasLinhasCurtas::Toma) and is not asked about; a No
    // taken so stops the reading as the user's No did, without a word. None: every short line
    // is asked about.
    RespostasLinhasCurtas* respostasLembradas = nullptr;
};

// A message about the record file followed, on a line of its own, by the file's full name.
std::string TextoComArquivo(std::string_view texto, const std::filesystem::path& caminho);

// What the user is told of a name that is neither a folder nor a regular file (a pipe, a
// device): reading it could wait for ever, so it is refused at once.
std::string TextoArquivoIncomum(const std::filesystem::path& caminho);

// Loads `NomeArquivo` into the tables, which are emptied first; `TamanhoArquivo` (the size the
// file had when it was chosen) moves the gauge, which follows the lines taken. Before every
// question and message about a line, and at the end, the progress gives the state of that
// line: the gauge through it, the count of the records before it. A read failure in the middle
// of the file is raised as a Falha naming the file.
ResultadoCarga CarregarArquivo(const std::filesystem::path& NomeArquivo,
                               std::int64_t TamanhoArquivo, const TabelasCarga& tabelas,
                               Interacao& interacao, const OpcoesCarga& opcoes = {});

// The same for a file already looked up (LocalizaArquivo), which is not looked for again.
ResultadoCarga CarregarArquivoLocalizado(const ArquivoLocalizado& arquivo,
                                         std::int64_t TamanhoArquivo, const TabelasCarga& tabelas,
                                         Interacao& interacao, const OpcoesCarga& opcoes = {});

}  // namespace quenvara
