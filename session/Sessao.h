// The working session: everything the windows and the command-line program share for a whole
// run (the record table, the error table, the seven reference lists and the working state),
// and the whole operations on it: open a record file, validate it again, change and save the
// lists, generate the import file. Nothing outside the session changes its state; those who
// show it hear of every change through one notification.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Interacao.h"
#include "base/ListaTextos.h"
#include "base/TabelaErros.h"
#include "base/TabelaRegistros.h"
#include "base/Texto.h"
#include "correction/CorrecoesArquivo.h"
#include "lists/ArquivoListas.h"
#include "summary/ResumoErros.h"
#include "summary/SugestoesListas.h"
#include "validation/CarregarArquivo.h"

namespace quenvara {

namespace teste {
struct AcessoSessao;
}

// What changed, as the windows need to know it.
enum class MudancaSessao {
    // A new record file was chosen: its name and size are known, both tables are empty.
    ArquivoEscolhido,
    // The tables changed: emptied (a revalidation begins), or filled otherwise.
    TabelasMudaram,
    // A load is over: the tables, the counters and ArquivoAberto are final.
    CargaConcluida,
    // A load was abandoned (the file could not be opened, or a read failed): the tables hold
    // what was read, nothing else changed.
    CargaAbandonada,
    // A list gained an entry.
    ListasAlteradas,
    // Records were corrected, or a correction undone or made again: some rows of both tables,
    // the counters and the corrections held changed; nothing else did.
    RegistrosCorrigidos,
    // The corrections held were written into the record file: the tables stay as they are, and
    // no correction is held any more.
    CorrecoesGravadas,
};

// What the user is told, before the file's name, of an open file that is no longer there.
inline constexpr std::string_view kTextoArquivoSumiu =
    "O arquivo aberto não existe mais: foi apagado, movido ou renomeado."_cp;

// Why the file was loaded last, for those who show the outcome.
enum class MotivoCarga {
    Abertura,         // AbreArquivo: the user chose the file
    Revalidacao,      // Revalida: the lists changed
    ArquivoAlterado,  // RevalidaArquivoAlterado: the file changed on disk; whoever shows the
                      // outcome keeps the user where they are
};

class Sessao {
  public:
    // `interacao` is how the operations talk to the user; `caminhoListas` the "Listas.lst" the
    // lists are loaded from and saved to.
    Sessao(Interacao& interacao, std::filesystem::path caminhoListas);
    Sessao(const Sessao&) = delete;
    Sessao& operator=(const Sessao&) = delete;

    // The one notification: `ouvinte` hears every change until DeixaDeOuvir(the number given).
    using Ouvinte = std::function<void(MudancaSessao)>;
    std::size_t Ouve(Ouvinte ouvinte);
    void DeixaDeOuvir(std::size_t numero);

    // Start: the seven lists from "Listas.lst". When it is missing the user is told and
    // ArquivoInexistente is returned (the program is to end); a damaged archive is raised as a
    // Falha with the archive's text, the lists staying as read.
    SituacaoListas CarregaListas();

    // "&Abrir" for a chosen name: when no such file exists nothing happens and nothing is
    // returned; otherwise the tables are emptied, the size taken, the file loaded and
    // ArquivoAberto set, and the load's outcome returned (NaoAberto: it could not be opened, its
    // message was shown and the action is abandoned). A read failure is raised as a Falha.
    std::optional<SituacaoCarga> AbreArquivo(const std::filesystem::path& NomeArquivo,
                                             const OpcoesCarga& opcoes = {});

    // The same file loaded again, against the lists as they now stand.
    SituacaoCarga Revalida();

    // The same file loaded again because another program changed it: as Revalida, with the
    // size taken anew. A file no longer there is a load that could not read its file, and the
    // user is told that it is gone (kTextoArquivoSumiu and its name). A line without all its
    // fields that the user answered before, met again with the same text, is not asked about:
    // it takes the answer the user gave it (RespostasLinhasCurtas). The loads the user starts
    // (AbreArquivo, Revalida) ask about every such line.
    SituacaoCarga RevalidaArquivoAlterado();

    // Empties both tables and sets the two counters to 0; everything else stays.
    void LimpaGrades();

    // Appends an entry at the end of a list, exactly as given (in memory; SalvaLista writes it).
    // A value that cannot be an entry (session/ValoresLista.h) is refused with a Falha that
    // says why, and nothing changes.
    void AcrescentaNaLista(ListaTextos ListasReferencia::*lista, std::string entrada);
    // Appends a relation line, as built by the relation dialog, to ListaPRelacionados; refused
    // as above when its used name cannot be related.
    void AcrescentaRelacao(std::string relacionamento);

    // Writes the seven lists back into "Listas.lst"; raised as a Falha when it cannot. When
    // another copy of the program saved the lists since this one read them, what it saved is
    // kept and this copy's additions follow it; the lists here become what was saved.
    void SalvaLista();

    // "&Salvar": the gates, the question when the last load left lines out, the folder choice,
    // the import file and the success message; the generated file, or nothing when a gate
    // stopped it or the user cancelled.
    std::optional<std::filesystem::path> GerarArquivoImportacao();
    // The import file of the loaded records written into `pasta`, without gate or message.
    std::filesystem::path GravaArquivoImportacao(const std::filesystem::path& pasta) const;

    // The CSV of every error row and of the lines the last load left out
    // (report/RelatorioErros.h) written into `destino`; refused over the record file itself
    // (ConfereDestinoRelatorio).
    void GravaRelatorioCsv(const std::filesystem::path& destino) const;
    // Refuses with a Falha that says why a report to be written over the record file chosen
    // last, by whatever name.
    void ConfereDestinoRelatorio(const std::filesystem::path& destino) const;

    // The state, to be read.
    const TabelaRegistros& Registros() const { return registros_; }
    const TabelaErros& Erros() const { return erros_; }
    const ListasReferencia& Listas() const { return listas_; }
    // Whether a file has been loaded and read to its end (or to the user's No): set by every
    // load, false when the load could not read its file.
    bool ArquivoAberto() const { return arquivoAberto_; }
    // Records accepted by the last load.
    std::int64_t QtdRegistros() const { return qtdRegistros_; }
    // Error rows of the last load.
    std::int64_t TotalErros() const { return erros_.QtdErros(); }
    // Size in bytes of the file chosen last, taken before loading it.
    std::int64_t TamanhoArquivo() const { return tamanhoArquivo_; }
    // Name of the import file, derived at the end of every load (cp1252).
    const std::string& NomeArquivoGerado() const { return nomeArquivoGerado_; }
    // Full name of the file chosen last; the revalidation loads it again.
    const std::filesystem::path& NomeArquivo() const { return nomeArquivo_; }
    // The lines without all their fields, and whether the user stopped the last load.
    const ResultadoCarga& UltimaCarga() const { return ultimaCarga_; }
    // True while a file loads.
    bool Carregando() const { return carregando_; }
    // Why the file was loaded last (or is loading now).
    MotivoCarga MotivoUltimaCarga() const { return motivo_; }
    const std::filesystem::path& CaminhoListas() const { return caminhoListas_; }

    // Corrections of the loaded records (correction/CorrecoesArquivo.h), held until they are
    // written into the record file. Corrige makes one step of them and returns how many fields
    // it changed; a value that cannot be written, or a file another program changed since it
    // was loaded, is refused with a Falha that says why (ArquivoAlteradoNoDisco for the latter),
    // nothing changing. Loading the same file again (Revalida, RevalidaArquivoAlterado) makes
    // them again on the records loaded, dropping, with a message, those whose line changed;
    // opening a file drops them all.
    std::int64_t Corrige(std::span<const Correcao> correcoes);
    bool Desfaz();
    bool Refaz();
    bool PodeDesfazer() const { return correcoes_.PodeDesfazer(); }
    bool PodeRefazer() const { return correcoes_.PodeRefazer(); }
    // Fields corrected and not yet written into the file.
    std::int64_t CorrecoesPendentes() const { return correcoes_.QtdPendentes(); }
    // The new value of a corrected field, or nullptr; the field as loaded, for a corrected one.
    const std::string* ValorCorrigido(std::int64_t registro, int coluna) const {
        return correcoes_.ValorCorrigido(registro, coluna);
    }
    std::optional<std::string> ValorOriginal(std::int64_t registro, int coluna) const {
        return correcoes_.ValorOriginal(registro, coluna, registros_);
    }
    // Writes the corrections into the record file (the file as it was kept as "<name>.bak");
    // returns how many fields were written. Refused with ArquivoAlteradoNoDisco when another
    // program changed the file since it was loaded.
    std::int64_t SalvaCorrecoes();
    // Where SalvaCorrecoes kept the file as it was, the last time it wrote it.
    const std::filesystem::path& NomeCopiaArquivo() const { return correcoes_.UltimaCopia(); }
    // True when the record file on disk is the one SalvaCorrecoes wrote last, unchanged since:
    // its change on disk is this program's own.
    bool ArquivoEhOGravado() const;

    // The records with an error row of code `codigo` whose value is `valor` (for a code whose
    // message quotes none, every record with that code), in record order.
    std::vector<std::int64_t> RegistrosComErro(int codigo, std::string_view valor) const;

    // The summary of the error rows as the tables stand (summary/ResumoErros.h): made on the
    // first request after the tables change, then kept until they change again. Whoever holds
    // it may keep it after that; it no longer follows the tables.
    std::shared_ptr<const ResumoErros> Resumo() const;
    // The suggestions for the value of an error row of code `codigo`, from the lists as they
    // now stand; none for a code that searches no list.
    std::vector<Sugestao> Sugestoes(int codigo, std::string_view valor) const;

  private:
    friend struct teste::AcessoSessao;

    // Loads `arquivo` (already looked up, or looked up now) and settles the state. With
    // `lembraRespostas`, the answers given to the short lines before are given again.
    SituacaoCarga Carrega(const std::optional<ArquivoLocalizado>& arquivo, OpcoesCarga opcoes,
                          bool lembraRespostas = false);
    // Every answer given to a short line that a new load of the file may give again: those of
    // the last load, and those kept from before for the lines it did not reach.
    RespostasLinhasCurtas RespostasDadas() const;
    void Avisa(MudancaSessao mudanca);
    // After a load of the file corrected: the corrections made again on its records.
    void ReaplicaCorrecoes();
    // What a correction step left: NomeArquivoGerado following the last record, and the news.
    void CorrecoesMudaram();

    Interacao& interacao_;
    std::filesystem::path caminhoListas_;

    TabelaRegistros registros_;
    TabelaErros erros_;
    ListasReferencia listas_;
    // What "Listas.lst" held when it was last read or written here.
    ListasLidas listasLidas_;

    bool arquivoAberto_ = false;
    std::int64_t qtdRegistros_ = 0;
    std::int64_t tamanhoArquivo_ = 0;
    std::string nomeArquivoGerado_;
    std::filesystem::path nomeArquivo_;
    ResultadoCarga ultimaCarga_;
    // Answers given before the last load to short lines it did not reach (it stopped before
    // them, or found no file), when it gave answers again: they still stand.
    RespostasLinhasCurtas respostasNaoAlcancadas_;
    bool carregando_ = false;
    MotivoCarga motivo_ = MotivoCarga::Abertura;

    // Made on request; the summary is dropped whenever the tables change.
    // The corrections held, and the stamp of the file as SalvaCorrecoes left it.
    CorrecoesArquivo correcoes_;
    std::optional<CarimboArquivo> carimboGravado_;

    mutable std::shared_ptr<const ResumoErros> resumo_;
    mutable SugestoesListas sugestoes_;

    std::vector<std::pair<std::size_t, Ouvinte>> ouvintes_;
    std::size_t proximoOuvinte_ = 1;
};

}  // namespace quenvara
