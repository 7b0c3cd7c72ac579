// Corrections of the records of a loaded record file, held until they are written into the
// file: a correction gives a field of a record a new value. The records and error rows of the
// tables show the corrected records at once: each corrected record is made again, as the
// loading makes it, from its line in the file with the new values put in the place of the old
// ones, so that the tables hold what loading the corrected file will give. Corrections are made
// in steps (one value, or a value for a whole group of records), which can be undone and
// redone.
//
// Every byte of the file that no correction changes stays as it is when the corrections are
// written: the line ends, the other fields, blanks around a value, the byte order mark and the
// encoding the file was read in. A line is found again by its number and recognised by its
// bytes: a file that another program changed is never written over, and a correction whose
// line changed is not kept.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/SistemaArquivos.h"
#include "correction/FormaArquivo.h"
#include "correction/LinhasBrutas.h"
#include "validation/CarregarArquivo.h"

namespace quenvara {

// A field's new value: field `coluna` (1 to 24) of record `registro` gets `texto` (cp1252).
struct Correcao {
    std::int64_t registro = 0;
    int coluna = 0;
    std::string texto;
};

// A record file changed on disk by another program since it was loaded: its corrections are
// not written over it. The text says so, naming the file.
class ArquivoAlteradoNoDisco : public Falha {
  public:
    explicit ArquivoAlteradoNoDisco(const std::filesystem::path& arquivo);
};

class CorrecoesArquivo {
  public:
    // The file the tables were loaded from, as the load `carga` read it, and its stamp taken
    // before the load. Corrections held are kept (Reaplica brings them back to the tables).
    void DefineArquivo(const std::filesystem::path& arquivo, const ResultadoCarga& carga,
                       std::optional<CarimboArquivo> carimbo);
    // No file: every correction and step is dropped.
    void Descarta();

    // Makes one step of `correcoes` (a field named twice takes the last value). Values the file
    // holds already in that field, or that the field holds as a correction already, change
    // nothing and are left out. A refused value (see
    // ValorCorrigido.h), a record the file no longer has as it was, or a line that the value
    // would split otherwise is refused with a Falha that says why, and nothing changes. Returns
    // how many fields the step changed (0: no step was made).
    std::int64_t Corrige(std::span<const Correcao> correcoes, const TabelasCarga& tabelas);

    bool PodeDesfazer() const { return !desfazer_.empty(); }
    bool PodeRefazer() const { return !refazer_.empty(); }
    // The last step undone, or the last undone step made again; false when there is none. A
    // record the file no longer has as it was is refused as in Corrige, nothing changing.
    bool Desfaz(const TabelasCarga& tabelas);
    bool Refaz(const TabelasCarga& tabelas);

    // After the file was loaded again (DefineArquivo first): the corrections are made again on
    // the records loaded. Those of a record whose line is no longer what it was are dropped,
    // and then the steps too (they would bring them back); returns how many fields were dropped.
    std::int64_t Reaplica(const TabelasCarga& tabelas);

    // Fields that hold a correction not yet written.
    std::int64_t QtdPendentes() const { return qtdPendentes_; }
    bool Pendentes() const { return qtdPendentes_ > 0; }
    // The new value of a corrected field, or nullptr.
    const std::string* ValorCorrigido(std::int64_t registro, int coluna) const;
    // The field as the file holds it, for a corrected field (as the record table shows a loaded
    // record: trimmed, cut, apostrophes as double quotes); nothing for another field.
    std::optional<std::string> ValorOriginal(std::int64_t registro, int coluna,
                                             const TabelaRegistros& registros) const;
    // The generation date of the last record as its line now makes it, when a correction made,
    // undone or made again since the last call touched it (NomeArquivoGerado follows it).
    std::optional<std::string> NovaDataGeracao() { return std::exchange(novaDataGeracao_, {}); }

    // Writes the corrections into the file: its lines made with the new values in a new file
    // beside it, the file as it is kept as "<name>.bak" beside it (replacing an older one), and
    // the new file put in its place in one step; the corrections are then the file's content,
    // and no step is left. Refused with ArquivoAlteradoNoDisco when the file is no longer the
    // one loaded. Returns how many fields were written.
    std::int64_t Grava();
    // Where the last Grava kept the file as it was: "<name>.bak" beside the file written (the
    // file a link leads to, for a linked one); empty before any.
    const std::filesystem::path& UltimaCopia() const { return copia_; }
    // The file's stamp, as loaded or as written last.
    const std::optional<CarimboArquivo>& Carimbo() const { return carimbo_; }

  private:
    // The pending corrections of one record, and what its line and record were before any.
    struct EstadoRegistro {
        std::map<int, std::string> campos;  // column -> new value (cp1252)
        std::uint64_t impressao = 0;        // of the line's bytes, as the file had it
        bool conhecido = false;             // impressao and base are set
        TabelaRegistros::Gravado base{};    // the record as loaded
    };
    struct Mudanca {
        std::int64_t registro = 0;
        int coluna = 0;
        std::optional<std::string> antes;
        std::optional<std::string> depois;
    };
    using Passo = std::vector<Mudanca>;
    using Estados = std::map<std::int64_t, EstadoRegistro>;

    // The records `estados` name made again in the tables from their lines with their values;
    // nothing changes when one cannot be. The states get what was learnt of their lines.
    // `descartaAlterados`: a record whose line changed is left out of `estados` instead.
    void Refaz(Estados& estados, const TabelasCarga& tabelas, bool descartaAlterados);
    // The states of a step made take the place of those held (a state without a correction
    // left goes), and the corrections are counted again.
    void Assume(Estados& tentativa);
    // The last step of `de` applied on its `depois` side (or its `antes`) and moved to `para`;
    // false when `de` has none.
    bool PassaUltimo(std::vector<Passo>& de, std::vector<Passo>& para, bool depois,
                     const TabelasCarga& tabelas);
    // Applies the `antes` (or `depois`) side of a step.
    void AplicaPasso(const Passo& passo, bool depois, const TabelasCarga& tabelas);
    // The file's line numbers of records `registros` (ascending).
    std::vector<std::int64_t> LinhasDosRegistros(std::span<const std::int64_t> registros) const;
    // The file opened to read the records' lines; refused as changed first, when
    // `confereCarimbo`, if its stamp is no longer the one known.
    Arquivo AbreLinhas(bool confereCarimbo);
    // The lines of records `registros` (ascending) as the file has them now, into `linhas`.
    void LeLinhas(Arquivo& arquivo, std::span<const std::int64_t> registros,
                  std::vector<LinhasBrutas::Linha>& linhas);
    void Conta();
    // A new value as the file's bytes: the value itself in a Windows-1252 file, else its
    // conversion, kept in `guardados` (which must have room for it without growing).
    std::string_view BytesNoArquivo(const std::string& texto,
                                    std::vector<std::string>& guardados) const;

    std::filesystem::path arquivo_;
    FormaArquivo forma_;
    bool formaConhecida_ = false;
    CodificacaoArquivo codificacao_ = CodificacaoArquivo::Windows1252;
    std::vector<std::int64_t> linhasCurtas_;
    std::optional<CarimboArquivo> carimbo_;
    std::filesystem::path copia_;
    LinhasBrutas linhas_;

    Estados estados_;
    std::vector<Passo> desfazer_;
    std::vector<Passo> refazer_;
    std::int64_t qtdPendentes_ = 0;
    std::optional<std::string> novaDataGeracao_;
};

}  // namespace quenvara
