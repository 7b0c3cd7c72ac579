// Corrections of a loaded record file's fields: held and shown in the tables at once, undone and
// redone, made again after a reload, and written into the file with every other byte kept.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "apoio/ApoioTestes.h"
#include "apoio/ApoioValidacao.h"
#include "apoio/SessaoListasPadrao.h"
#include "base/Campos.h"
#include "base/CodigosErro.h"
#include "base/SistemaArquivos.h"
#include "base/Texto.h"
#include "correction/ValorCorrigido.h"
#include "lists/ArquivoListas.h"
#include "session/Sessao.h"

namespace quenvara {
namespace {

namespace fs = std::filesystem;
using teste::LinhaRegistro;

// What a load left, to compare: every cell of every record and every error row.
struct EstadoTabelas {
    // Outer index is the record number less one, as the tables count from 1: record 2 is at
    // registros[1].
    std::vector<std::vector<std::string>> registros;
    // Record number, error code and tested value of one row, in table order.
    std::vector<std::tuple<std::int64_t, int, std::string>> erros;
    // Vectors compare element by element in order, so the same error rows in another order count
    // as a different state.
    bool operator==(const EstadoTabelas&) const = default;
};

// Copies the tables into strings of its own. The cells come as views, so a state kept as views
// could change or dangle once the session is corrected, undone or destroyed.
EstadoTabelas EstadoDe(const Sessao& sessao) {
    EstadoTabelas estado;
    for (std::int64_t r = 1; r <= sessao.Registros().QtdRegistros(); ++r) {
        std::vector<std::string> celulas;
        for (const std::string_view celula : sessao.Registros().Celulas(r))
            celulas.emplace_back(celula);
        estado.registros.push_back(std::move(celulas));
    }
    for (std::int64_t e = 1; e <= sessao.Erros().QtdErros(); ++e) {
        estado.erros.emplace_back(sessao.Erros().Registro(e), sessao.Erros().Codigo(e),
                                  std::string(sessao.Erros().ValorTestado(e)));
    }
    return estado;
}

// A session over the shop's lists in a private folder, and a record file there.
class CorrecoesTeste : public teste::SessaoListasPadrao {
  protected:
    fs::path Arquivo() const { return pasta_ / "vendas.csv"; }
    // The copy's name is the whole file name plus ".bak", not a changed extension.
    fs::path Copia() const { return pasta_ / "vendas.csv.bak"; }

    // Writes the bytes, then loads them. ASSERT_EQ leaves only this helper when the load fails,
    // and the test that called it goes on.
    void Abre(std::string_view bytes) {
        teste::EscreveArquivo(Arquivo(), bytes);
        ASSERT_EQ(sessao_.AbreArquivo(Arquivo()), SituacaoCarga::Carregado);
    }

    // The state a fresh session loads from the file as it is on disk now.
    EstadoTabelas EstadoCarregado() {
        // The second session has its own interaction and reads the same lists file as the
        // fixture's, so a difference in state comes from the record file. EXPECT is used because
        // ASSERT needs a function that returns void. The state returned is a copy, as the session
        // ends with the function.
        teste::InteracaoRoteirizada interacao;
        Sessao outra(interacao, pasta_ / "Listas.lst");
        EXPECT_EQ(outra.CarregaListas(), SituacaoListas::Carregadas);
        EXPECT_EQ(outra.AbreArquivo(Arquivo()), SituacaoCarga::Carregado);
        return EstadoDe(outra);
    }

    // Makes a step of one correction and gives how many were made: 1, or 0 when the record already
    // holds the value. The span points at a local, which lives until the call returns.
    std::int64_t Corrige(std::int64_t registro, int coluna, std::string texto) {
        const Correcao correcao{registro, coluna, std::move(texto)};
        return sessao_.Corrige(std::span(&correcao, 1));
    }
};

// Each line gets the ending, the last one too: "a" twice gives "a\r\na\r\n".
std::string Repete(const std::string& linha, int vezes, std::string_view fim = "\r\n") {
    std::string texto;
    for (int i = 0; i < vezes; ++i)
        texto.append(linha).append(fim);
    return texto;
}

// UTF-16 of an ASCII or Latin-1 text (each byte one unit), low byte first or high byte first.
std::string Utf16(std::string_view latin1, bool bigEndian) {
    // The byte order mark comes first. "A" becomes FF FE 41 00 with the low byte first, and FE FF
    // 00 41 with the high byte first.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : latin1) {
        // A Latin-1 byte is its own code point, so the other half of each unit is zero. This would
        // not hold for the Windows-1252 bytes 80 to 9F, which the cases here do not use.
        bytes.push_back(bigEndian ? '\0' : c);
        bytes.push_back(bigEndian ? c : '\0');
    }
    return bytes;
}

// One file, one correction, and the file's bytes expected after it is written: only the
// corrected value's bytes differ.
struct CasoGravacao {
    // Becomes the end of the test's name, so it may have only letters, digits and underscores, and
    // must differ from case to case.
    const char* nome;
    std::string antes;
    // Counts records, not lines: a line too short to be a record takes no number.
    std::int64_t registro;
    int coluna;
    std::string texto;  // cp1252
    std::string depois;
};

// Most cases start from a line whose brand is "taurus", which fails the check by its case, and
// expect the default line back. Whatever else stands in the bytes is there to show that the write
// keeps it.
std::vector<CasoGravacao> CasosGravacao() {
    const std::string valida = LinhaRegistro();
    const std::string minuscula = LinhaRegistro({{3, "taurus"}});
    std::vector<CasoGravacao> casos;
    casos.push_back({"crlf", valida + "\r\n" + minuscula + "\r\n", 2, kColunaMarca, "TAURUS",
                     valida + "\r\n" + valida + "\r\n"});
    // The corrected record is the first one here, and the new line must keep its bare "\n".
    casos.push_back({"lf", minuscula + "\n" + valida + "\n", 1, kColunaMarca, "TAURUS",
                     valida + "\n" + valida + "\n"});
    // Each line keeps its own ending; the write may not bring the file to one style.
    casos.push_back({"mixed_line_ends", valida + "\n" + minuscula + "\r\n" + valida + "\n", 2,
                     kColunaMarca, "TAURUS", valida + "\n" + valida + "\r\n" + valida + "\n"});
    // The corrected value ends with the file itself. No line end may be added after it.
    casos.push_back({"no_final_line_end", valida + "\r\n" + LinhaRegistro({{24, "joao"}}), 2,
                     kColunaNomeCliente, "JOAO", valida + "\r\n" + valida});
    casos.push_back({"last_field_before_crlf", LinhaRegistro({{24, "joao"}}) + "\r\n", 1,
                     kColunaNomeCliente, "JOAO", valida + "\r\n"});
    // Only the six bytes of "taurus" are replaced; the two blanks before it and the blank and tab
    // after it stay.
    casos.push_back({"blanks_around_the_value", LinhaRegistro({{3, "  taurus \t"}}) + "\r\n", 1,
                     kColunaMarca, "TAURUS", LinhaRegistro({{3, "  TAURUS \t"}}) + "\r\n"});
    // The quoted ";" belongs to the value and separates nothing, and the quotes must come out as
    // they went in.
    casos.push_back({"quoted_field_elsewhere",
                     LinhaRegistro({{3, "taurus"}, {12, "\"SILVA; FILHOS\""}}) + "\r\n", 1,
                     kColunaMarca, "TAURUS", LinhaRegistro({{12, "\"SILVA; FILHOS\""}}) + "\r\n"});
    // The apostrophes around the old value go away with it: the new value is written bare.
    casos.push_back({"quoted_value_replaced", LinhaRegistro({{3, "'taurus'"}}) + "\r\n", 1,
                     kColunaMarca, "TAURUS", valida + "\r\n"});
    // "a;b" has too few fields to be a record, so record 1 is the second line of the file. A write
    // that took record numbers for line numbers would hit the wrong line.
    casos.push_back({"short_line_before", "a;b\r\n" + minuscula + "\r\n", 1, kColunaMarca, "TAURUS",
                     "a;b\r\n" + valida + "\r\n"});
    // The empty field after "01" is not counted, so "taurus", the fourth piece between separators,
    // is still column 3. The empty field and the extra one at the end are both kept.
    casos.push_back({"empty_fields_skipped",
                     "01;;1;taurus" + valida.substr(valida.find(";PISTOLA")) + ";extra\r\n", 1,
                     kColunaMarca, "TAURUS",
                     "01;;1;TAURUS" + valida.substr(valida.find(";PISTOLA")) + ";extra\r\n"});
    // A carriage return without a line feed does not end the line: the file still has one record,
    // and the byte stays inside its field.
    casos.push_back({"stray_carriage_return_kept",
                     LinhaRegistro({{3, "taurus"}, {12, "JOAO\rDA SILVA"}}) + "\r\n", 1,
                     kColunaMarca, "TAURUS", LinhaRegistro({{12, "JOAO\rDA SILVA"}}) + "\r\n"});
    // C3 followed by "O" is not well-formed UTF-8, so the file is read as Windows-1252 and the new
    // city takes one byte for its accent. The brand still fails its check and must stay as it is.
    casos.push_back(
        {"windows_1252_accents", LinhaRegistro({{3, "taurus"}, {24, "JO\xC3O"}}) + "\r\n", 1,
         kColunaMunicipio, "S\xC3O PAULO",
         LinhaRegistro({{3, "taurus"}, {24, "JO\xC3O"}, {15, "S\xC3O PAULO"}}) + "\r\n"});
    // The correction is given in cp1252 and written in the file's encoding: the single byte C3
    // becomes the pair C3 83. The mark at the start is kept.
    casos.push_back(
        {"utf8_with_mark", "\xEF\xBB\xBF" + LinhaRegistro({{24, "JO\xC3\x83O"}}) + "\r\n", 1,
         kColunaMunicipio, "S\xC3O PAULO",
         "\xEF\xBB\xBF" + LinhaRegistro({{24, "JO\xC3\x83O"}, {15, "S\xC3\x83O PAULO"}}) + "\r\n"});
    // Without a mark, the pair C3 83 in the name makes the file UTF-8, so D3 is written as C3 93.
    // The literals are split because "C" is a hex digit and would be taken into the escape before
    // it.
    casos.push_back({"utf8_without_mark", LinhaRegistro({{24, "JO\xC3\x83O"}}) + "\n", 1,
                     kColunaMarca,
                     "GL\xD3"
                     "CK",
                     LinhaRegistro({{24, "JO\xC3\x83O"},
                                    {3,
                                     "GL\xC3\x93"
                                     "CK"}}) +
                         "\n"});
    // Both byte orders: the mark stays, and each character of the new value takes two bytes in the
    // file's own order.
    for (const bool bigEndian : {false, true}) {
        casos.push_back({bigEndian ? "utf16be" : "utf16le",
                         Utf16(LinhaRegistro({{3, "taurus"}, {24, "JO\xC3O"}}) + "\r\n", bigEndian),
                         1, kColunaMarca, "TAURUS",
                         Utf16(LinhaRegistro({{24, "JO\xC3O"}}) + "\r\n", bigEndian)});
    }
    // The file gets the whole value although the record's field is narrower and holds just its
    // start.
    casos.push_back({"longer_than_the_field_kept_whole", minuscula + "\r\n", 1, kColunaMarca,
                     "TAURUS ARMAS DO BRASIL",
                     LinhaRegistro({{3, "TAURUS ARMAS DO BRASIL"}}) + "\r\n"});
    return casos;
}

class GravacaoCorrecoes : public CorrecoesTeste,
                          public ::testing::WithParamInterface<CasoGravacao> {};

TEST_P(GravacaoCorrecoes, OnlyTheCorrectedValueChangesAndTheOldFileIsKept) {
    const CasoGravacao& caso = GetParam();
    Abre(caso.antes);
    ASSERT_EQ(Corrige(caso.registro, caso.coluna, caso.texto), 1);
    // Taken before the save, so that the comparison below sets the corrected tables against what
    // the written file loads into.
    const EstadoTabelas corrigido = EstadoDe(sessao_);
    ASSERT_EQ(sessao_.SalvaCorrecoes(), 1);

    EXPECT_EQ(teste::LeArquivo(Arquivo()), caso.depois);
    // The copy holds the file as it was before the save, byte for byte.
    EXPECT_EQ(teste::LeArquivo(Copia()), caso.antes);
    EXPECT_EQ(sessao_.CorrecoesPendentes(), 0);
    // The tables held what the file written now loads into.
    EXPECT_EQ(EstadoCarregado(), corrigido);
    // The record holds the value cut to the field's width. The 22 characters of "TAURUS ARMAS DO
    // BRASIL" become "TAURUS ARMAS DO" in a field of 15, while a shorter value comes through
    // substr whole.
    EXPECT_EQ(sessao_.Registros().Celula(caso.coluna, caso.registro),
              caso.texto.substr(0, static_cast<std::size_t>(kLarguraCampo[caso.coluna])));
    // Nothing of the program's own is left beside the file.
    EXPECT_EQ(pasta_.Conteudo(),
              (std::vector<std::string>{"Listas.lst", "vendas.csv", "vendas.csv.bak"}));
}

INSTANTIATE_TEST_SUITE_P(Arquivos, GravacaoCorrecoes, ::testing::ValuesIn(CasosGravacao()),
                         [](const auto& info) { return std::string(info.param.nome); });

// Four errors at first: one state in record 1, brand and calibre in record 2, one state in record
// 3.
TEST_F(CorrecoesTeste, ACorrectionIsCheckedAtOnceAndTheErrorRowsKeepTheirOrder) {
    Abre(LinhaRegistro({{16, "XX"}}) + "\r\n" + LinhaRegistro({{3, "taurus"}, {6, "9mm"}}) +
         "\r\n" + LinhaRegistro({{16, "YY"}}) + "\r\n");
    ASSERT_EQ(sessao_.TotalErros(), 4);

    ASSERT_EQ(Corrige(2, kColunaMarca, "TAURUS"), 1);
    EXPECT_EQ(sessao_.TotalErros(), 3);
    // Record 2's remaining row must stay between those of records 1 and 3. Rows checked again and
    // put at the end would fail here.
    EXPECT_EQ(EstadoDe(sessao_).erros, (std::vector<std::tuple<std::int64_t, int, std::string>>{
                                           {1, kErroUfNaoEncontrada, "XX"},
                                           {2, kErroCalibreNaoEncontrado, "9mm"},
                                           {3, kErroUfNaoEncontrada, "YY"}}));
    // The status covers the whole record: it stays at no while the calibre still fails, and turns
    // to yes with the correction below.
    EXPECT_EQ(sessao_.Registros().Celula(kColunaStatus, 2), kStatusNao);

    // The blanks around the value are dropped before it is checked and held.
    ASSERT_EQ(Corrige(2, kColunaCalibre, " 9MM "), 1);
    EXPECT_EQ(sessao_.Registros().Celula(kColunaCalibre, 2), "9MM");
    EXPECT_EQ(sessao_.Registros().Celula(kColunaStatus, 2), kStatusSim);
    EXPECT_EQ(sessao_.TotalErros(), 2);
    EXPECT_EQ(*sessao_.ValorCorrigido(2, kColunaCalibre), "9MM");
    EXPECT_EQ(sessao_.ValorOriginal(2, kColunaCalibre), "9mm");
    // A field without a correction has no original value to give.
    EXPECT_EQ(sessao_.ValorOriginal(2, kColunaModelo), std::nullopt);
    EXPECT_EQ(sessao_.CorrecoesPendentes(), 2);
}

TEST_F(CorrecoesTeste, AGroupIsOneStepThatUndoAndRedoWalkThrough) {
    // Five records with one brand error each: the group brings the errors from five to two, and
    // the correction of record 4 to one.
    Abre(Repete(LinhaRegistro({{3, "taurus"}}), 3) + Repete(LinhaRegistro({{3, "glock"}}), 2));
    const EstadoTabelas carregado = EstadoDe(sessao_);
    EXPECT_FALSE(sessao_.PodeDesfazer());

    const std::vector<Correcao> grupo = {
        {1, kColunaMarca, "TAURUS"}, {2, kColunaMarca, "TAURUS"}, {3, kColunaMarca, "TAURUS"}};
    ASSERT_EQ(sessao_.Corrige(grupo), 3);
    const EstadoTabelas primeiro = EstadoDe(sessao_);
    ASSERT_EQ(Corrige(4, kColunaMarca, "GLOCK"), 1);
    const EstadoTabelas segundo = EstadoDe(sessao_);
    EXPECT_EQ(sessao_.TotalErros(), 1);

    // The first undo takes back record 4 alone, the second all three corrections of the group at
    // once.
    ASSERT_TRUE(sessao_.Desfaz());
    EXPECT_EQ(EstadoDe(sessao_), primeiro);
    ASSERT_TRUE(sessao_.Desfaz());
    EXPECT_EQ(EstadoDe(sessao_), carregado);
    EXPECT_EQ(sessao_.CorrecoesPendentes(), 0);
    // With no step left, an undo reports false and changes nothing; so does a redo past the last
    // step.
    EXPECT_FALSE(sessao_.Desfaz());
    ASSERT_TRUE(sessao_.Refaz());
    EXPECT_EQ(EstadoDe(sessao_), primeiro);
    ASSERT_TRUE(sessao_.Refaz());
    EXPECT_EQ(EstadoDe(sessao_), segundo);
    EXPECT_FALSE(sessao_.Refaz());

    // A new step after an undo leaves nothing to redo.
    ASSERT_TRUE(sessao_.Desfaz());
    ASSERT_EQ(Corrige(5, kColunaMarca, "GLOCK"), 1);
    EXPECT_FALSE(sessao_.PodeRefazer());
    // Three from the group and one for record 5; the undone correction of record 4 no longer
    // counts.
    EXPECT_EQ(sessao_.CorrecoesPendentes(), 4);
}

TEST_F(CorrecoesTeste, AValueTheRecordHoldsAlreadyMakesNoStep) {
    Abre(LinhaRegistro() + "\r\n" + LinhaRegistro({{11, "15/3/08"}}) + "\r\n");
    // The count is 0, and no step is made that an undo would then have to walk through without
    // effect.
    EXPECT_EQ(Corrige(1, kColunaMarca, "TAURUS"), 0);
    // The date as the file writes it: the record shows it normalised, the file keeps it.
    EXPECT_EQ(Corrige(2, kColunaDataNota, "15/3/08"), 0);
    EXPECT_FALSE(sessao_.PodeDesfazer());
    EXPECT_EQ(sessao_.CorrecoesPendentes(), 0);
    // With nothing pending the file is not rewritten, which the lack of a copy shows.
    EXPECT_EQ(sessao_.SalvaCorrecoes(), 0);
    EXPECT_FALSE(fs::exists(Copia()));
    // The record shows the date normalised; the file holds it short: written as asked.
    EXPECT_EQ(Corrige(2, kColunaDataNota, "15/03/2008"), 1);
    EXPECT_EQ(sessao_.SalvaCorrecoes(), 1);
    EXPECT_EQ(teste::LeArquivo(Arquivo()),
              LinhaRegistro() + "\r\n" + LinhaRegistro({{11, "15/03/2008"}}) + "\r\n");
}

TEST_F(CorrecoesTeste, AFileThatWouldBeReadInAnotherEncodingIsNotWritten) {
    // Windows-1252 only because of the brand's byte that no UTF-8 has; the name's bytes are
    // well-formed UTF-8. Without that byte the file would be read as UTF-8, and the name
    // would change.
    const std::string original =
        LinhaRegistro({{3, "TAUR\xFFUS"}, {24, "JO\xC3\x83O"}}) + "\r\n" + LinhaRegistro() + "\r\n";
    Abre(original);
    // The case depends on this: were the file read as UTF-8 from the start, the correction could
    // not change its encoding.
    ASSERT_EQ(sessao_.UltimaCarga().codificacao, CodificacaoArquivo::Windows1252);
    ASSERT_EQ(Corrige(1, kColunaMarca, "TAURUS"), 1);
    EXPECT_NE(teste::TextoDaFalha([&] { sessao_.SalvaCorrecoes(); }).find("UTF-8"),
              std::string::npos);
    // The refusal leaves the file's bytes alone, makes no copy, leaves no temporary file and keeps
    // the correction pending.
    EXPECT_EQ(teste::LeArquivo(Arquivo()), original);
    EXPECT_FALSE(fs::exists(Copia()));
    EXPECT_EQ(sessao_.CorrecoesPendentes(), 1);
    EXPECT_EQ(pasta_.Conteudo(), (std::vector<std::string>{"Listas.lst", "vendas.csv"}));
}

TEST_F(CorrecoesTeste, RefusedValuesChangeNothing) {
    Abre(LinhaRegistro({{3, "taurus"}}) + "\r\n");
    const EstadoTabelas carregado = EstadoDe(sessao_);
    // Each value with a part of the message that refuses it. Byte 81 has no character in
    // Windows-1252 and counts as a control character. The status column is a result of the check,
    // not a field to correct.
    const struct {
        int coluna;
        std::string texto;
        std::string_view motivo;
    } casos[] = {
        {kColunaMarca, "  ", "não pode ficar em branco"_cp},
        {kColunaMarca, "TAU;RUS", "não pode ter \";\""_cp},
        {kColunaMarca, "D'AVILA", "apóstrofo"_cp},
        {kColunaNomeCliente, "\"JOAO\"", "apóstrofo"_cp},
        {kColunaMarca, "TAU\tRUS", "caractere de controle"},
        {kColunaMarca, "TAU\x81RUS", "caractere de controle"},
        {kColunaStatus, "Sim", "podem ser corrigidos"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.texto);
        const std::string falha = teste::TextoDaFalha([&] { Corrige(1, caso.coluna, caso.texto); });
        EXPECT_NE(falha.find(caso.motivo), std::string::npos) << falha;
    }
    // The file has one record, so record 2 is out of range, and the message names it.
    EXPECT_NE(teste::TextoDaFalha([&] { Corrige(2, kColunaMarca, "TAURUS"); }).find("registro 2"),
              std::string::npos);
    // Compared once after all the refusals, so a trace left by any one of them would show.
    EXPECT_EQ(EstadoDe(sessao_), carregado);
    EXPECT_FALSE(sessao_.PodeDesfazer());
}

TEST(ValorCorrigido, AValueLongerThanTheFieldIsToldWhatIsKept) {
    EXPECT_EQ(AvisoLarguraCorrigido(kColunaMarca, "TAURUS"), "");
    // The blanks around are dropped before measuring: "TAURUS ARMAS S/A" has 16 characters, one
    // more than the field, so the last "A" is lost.
    EXPECT_EQ(AvisoLarguraCorrigido(kColunaMarca, " TAURUS ARMAS S/A "),
              "O campo MARCA_ARMA guarda só 15 caracteres: o arquivo CSV recebe o valor inteiro, "
              "mas o registro e o arquivo de importação ficam só com \"TAURUS ARMAS S/\"."_cp);
    // An empty text means not refused: too long a value earns a notice, not a refusal.
    EXPECT_EQ(RecusaValorCorrigido(kColunaMarca, "TAURUS ARMAS S/A"), "");
}

TEST_F(CorrecoesTeste, TheLastRecordsGenerationDateNamesTheImportFile) {
    // Two records with the same date, so that correcting each in turn shows which of them gives
    // the name.
    Abre(Repete(LinhaRegistro({{21, "01/02/2003"}}), 2));
    ASSERT_EQ(sessao_.NomeArquivoGerado(), "TORVANEXA_01_02_2003.vld");
    ASSERT_EQ(Corrige(1, kColunaDataGeracao, "05/06/2007"), 1);
    EXPECT_EQ(sessao_.NomeArquivoGerado(), "TORVANEXA_01_02_2003.vld");
    ASSERT_EQ(Corrige(2, kColunaDataGeracao, "05/06/2007"), 1);
    EXPECT_EQ(sessao_.NomeArquivoGerado(), "TORVANEXA_05_06_2007.vld");
    // The name follows an undo as well, so it cannot be worked out just once at the load.
    ASSERT_TRUE(sessao_.Desfaz());
    EXPECT_EQ(sessao_.NomeArquivoGerado(), "TORVANEXA_01_02_2003.vld");
}

TEST_F(CorrecoesTeste, ALoadOfTheSameFileMakesTheCorrectionsAgain) {
    // Four errors: brand and kind in each of the two records.
    Abre(Repete(LinhaRegistro({{3, "taurus"}, {4, "pistola"}}), 2));
    ASSERT_EQ(Corrige(1, kColunaMarca, "TAURUS"), 1);
    const EstadoTabelas corrigido = EstadoDe(sessao_);

    // After a list change the file is loaded again: the correction stays in the tables.
    sessao_.AcrescentaNaLista(&ListasReferencia::ListaEspecies, "pistola");
    ASSERT_EQ(sessao_.Revalida(), SituacaoCarga::Carregado);
    EXPECT_EQ(sessao_.Registros().Celula(kColunaMarca, 1), "TAURUS");
    // The new list entry clears the kind in both records and the correction clears the first
    // brand, so the second record's brand is what remains.
    EXPECT_EQ(sessao_.TotalErros(), 1);
    EXPECT_EQ(sessao_.CorrecoesPendentes(), 1);
    // Steps survive the reload when every correction could be made again, and the user gets no
    // message.
    EXPECT_TRUE(sessao_.PodeDesfazer());
    EXPECT_NE(EstadoDe(sessao_), corrigido);  // the kind no longer fails
    EXPECT_TRUE(interacao_.mensagens.empty());
}

TEST_F(CorrecoesTeste, ACorrectionWhoseLineChangedOnDiskIsDroppedAndTold) {
    // The line written later differs from this one in the case of a single letter, so the file
    // keeps its size and its number of records.
    const std::string linha = LinhaRegistro({{3, "taurus"}});
    Abre(Repete(linha, 3));
    ASSERT_EQ(Corrige(1, kColunaMarca, "TAURUS"), 1);
    ASSERT_EQ(Corrige(3, kColunaMarca, "TAURUS"), 1);

    // Another program changes the third line and nothing else.
    teste::EscreveArquivo(Arquivo(), Repete(linha, 2) + LinhaRegistro({{3, "Taurus"}}) + "\r\n");
    // The correction of record 1 is made again, as its line is unchanged; that of record 3 is
    // dropped, and the record shows what the other program wrote.
    ASSERT_EQ(sessao_.RevalidaArquivoAlterado(), SituacaoCarga::Carregado);
    EXPECT_EQ(sessao_.CorrecoesPendentes(), 1);
    EXPECT_EQ(sessao_.Registros().Celula(kColunaMarca, 1), "TAURUS");
    EXPECT_EQ(sessao_.Registros().Celula(kColunaMarca, 3), "Taurus");
    // With a correction dropped, the steps no longer match the tables, so none can be undone even
    // though one correction is still pending.
    EXPECT_FALSE(sessao_.PodeDesfazer());
    ASSERT_EQ(interacao_.mensagens.size(), 1u);
    EXPECT_NE(interacao_.mensagens[0].find("descartada"), std::string::npos);
}

TEST_F(CorrecoesTeste, AFileChangedSinceItWasLoadedIsNeitherCorrectedNorWrittenOver) {
    const std::string linha = LinhaRegistro({{3, "taurus"}});
    Abre(Repete(linha, 2));
    ASSERT_EQ(Corrige(1, kColunaMarca, "TAURUS"), 1);
    // One more line at the end. The lines being corrected are the same as before, and the file is
    // refused all the same.
    const std::string mudado = Repete(linha, 2) + linha + "\r\n";
    teste::EscreveArquivo(Arquivo(), mudado);

    EXPECT_THROW(sessao_.SalvaCorrecoes(), ArquivoAlteradoNoDisco);
    EXPECT_THROW(Corrige(2, kColunaMarca, "TAURUS"), ArquivoAlteradoNoDisco);
    // The other program's bytes stand, no copy is made, and the correction stays pending after the
    // refusals.
    EXPECT_EQ(teste::LeArquivo(Arquivo()), mudado);
    EXPECT_FALSE(fs::exists(Copia()));
    EXPECT_EQ(sessao_.CorrecoesPendentes(), 1);
    EXPECT_NE(teste::TextoDaFalha([&] { sessao_.SalvaCorrecoes(); }).find("alterado por outro"),
              std::string::npos);
}

TEST_F(CorrecoesTeste, AnOlderCopyIsReplaced) {
    Abre(Repete(LinhaRegistro({{3, "taurus"}}), 2));
    ASSERT_EQ(Corrige(1, kColunaMarca, "TAURUS"), 1);
    ASSERT_EQ(sessao_.SalvaCorrecoes(), 1);
    // The file after the first save, which the second save must leave as the copy in place of the
    // one holding the original.
    const std::string primeiro = teste::LeArquivo(Arquivo());
    EXPECT_TRUE(sessao_.ArquivoEhOGravado());
    // Accepted without a new load: the session has to take the file it wrote as the one it holds,
    // or this would fail as a file changed on disk.
    ASSERT_EQ(Corrige(2, kColunaMarca, "TAURUS"), 1);
    ASSERT_EQ(sessao_.SalvaCorrecoes(), 1);
    EXPECT_EQ(teste::LeArquivo(Copia()), primeiro);
    EXPECT_EQ(teste::LeArquivo(Arquivo()), Repete(LinhaRegistro(), 2));
    EXPECT_TRUE(sessao_.ArquivoEhOGravado());
}

#ifndef _WIN32
TEST_F(CorrecoesTeste, ALinkedFileIsWrittenWhereTheLinkLeadsAndTheLinkStays) {
    fs::create_directory(pasta_ / "dados");
    const std::string original = Repete(LinhaRegistro({{3, "taurus"}}), 1);
    teste::EscreveArquivo(pasta_ / "dados" / "real.csv", original);
    // The link's target is relative and resolves from the link's own folder, not from the working
    // directory.
    fs::create_symlink(fs::path("dados") / "real.csv", Arquivo());
    // Opened directly, as Abre would first write the file.
    ASSERT_EQ(sessao_.AbreArquivo(Arquivo()), SituacaoCarga::Carregado);
    ASSERT_EQ(Corrige(1, kColunaMarca, "TAURUS"), 1);
    ASSERT_EQ(sessao_.SalvaCorrecoes(), 1);
    EXPECT_TRUE(fs::is_symlink(Arquivo()));
    EXPECT_EQ(teste::LeArquivo(pasta_ / "dados" / "real.csv"), Repete(LinhaRegistro(), 1));
    // The copy lies beside the real file under the real file's name, with nothing made next to the
    // link.
    EXPECT_EQ(teste::LeArquivo(pasta_ / "dados" / "real.csv.bak"), original);
    // The user is told where the copy is: beside the file the link leads to.
    EXPECT_TRUE(fs::equivalent(sessao_.NomeCopiaArquivo(), pasta_ / "dados" / "real.csv.bak"));
}
#endif

// Files of random records in every encoding, random corrections and undos: the tables always
// hold what loading the file written then gives, and undoing everything gives the load back.
TEST_F(CorrecoesTeste, TheTablesAlwaysHoldWhatTheWrittenFileLoads) {
    // A fixed seed, so that a failing round comes up again on the next run with the same library.
    std::mt19937 gerador(20261218);
    const auto sorteia = [&](const auto& opcoes) {
        return opcoes[std::uniform_int_distribution<std::size_t>(0,
                                                                 std::size(opcoes) - 1)(gerador)];
    };
    // Values as a file may hold them: wrong case, blanks, quotes with a ";" inside, short dates,
    // an empty field. Each accented byte is followed by something that cannot continue a UTF-8
    // sequence, so such a file is still read as Windows-1252.
    const std::vector<std::pair<int, std::string>> variacoes = {
        {3, "taurus"},    {3, " GLOCK "},  {3, "\"TAU;RUS\""},   {4, "pistola"},
        {5, "'PT 92'"},   {6, ""},         {9, "12345678900"},   {11, "1/2/03"},
        {12, "\tJOAO"},   {16, "XX"},      {19, "Deutschland"},  {19, "brasil"},
        {21, "1/2/2003"}, {24, "D'AVILA"}, {15, "S\xC3O PAULO"}, {13, "RUA \xC7"},
    };
    // Corrige must accept every value here, since a refusal would throw out of the test. Some
    // still fail the check, such as "taurus", and one is longer than its field.
    const std::vector<std::pair<int, std::string>> correcoes = {
        {3, "TAURUS"},      {3, "taurus"},
        {4, "REVOLVER"},    {6, "9MM"},
        {9, "52998224725"}, {11, "01/02/2003"},
        {16, "RJ"},         {19, "PERU"},
        {19, "USA"},        {21, "15/03/2008"},
        {24, "JO\xC3O"},    {12, "A\xC7O"},
        {17, "123"},        {5, "G17 LONGO DEMAIS PARA O CAMPO"},
    };
    // UTF-8 always has its mark here, because a file with no accent would otherwise look the same
    // in both encodings. Utf16 adds its own mark, so that entry has none.
    const std::vector<std::pair<CodificacaoArquivo, const char*>> codificacoes = {
        {CodificacaoArquivo::Windows1252, ""},
        {CodificacaoArquivo::Utf8, "\xEF\xBB\xBF"},
        {CodificacaoArquivo::Utf16LE, ""},
    };
    for (int rodada = 0; rodada < 12; ++rodada) {
        SCOPED_TRACE(rodada);
        std::string texto;
        const int linhas = std::uniform_int_distribution(3, 12)(gerador);
        for (int l = 0; l < linhas; ++l) {
            if (std::uniform_int_distribution(0, 9)(gerador) == 0) {
                texto += "curta;linha\r\n";
                continue;
            }
            std::string linha = LinhaRegistro({sorteia(variacoes), sorteia(variacoes)});
            texto += linha + (l % 3 == 0 ? "\n" : "\r\n");
        }
        const auto [codificacao, marca] = sorteia(codificacoes);
        std::string bytes;
        if (codificacao == CodificacaoArquivo::Utf16LE) {
            bytes = Utf16(texto, false);
        } else if (codificacao == CodificacaoArquivo::Utf8) {
            bytes = marca + Cp1252ParaUtf8(texto);
        } else {
            bytes = texto;
        }
        Abre(bytes);
        ASSERT_EQ(sessao_.UltimaCarga().codificacao, codificacao);
        const EstadoTabelas carregado = EstadoDe(sessao_);
        const std::int64_t registros = sessao_.QtdRegistros();
        // When every line came out short there is no record to correct, and a draw from 1 to 0
        // below would be undefined.
        if (registros == 0) continue;

        // Counts the steps that can be undone, to know how far the walks below must go.
        int passos = 0;
        for (int c = 0; c < 6; ++c) {
            std::vector<Correcao> passo;
            for (int k = std::uniform_int_distribution(1, 3)(gerador); k > 0; --k) {
                const auto [coluna, valor] = sorteia(correcoes);
                passo.push_back({std::uniform_int_distribution<std::int64_t>(1, registros)(gerador),
                                 coluna, valor});
            }
            // A step counts only if it changed something: when the records already hold all its
            // values, Corrige gives 0 and there is nothing to undo.
            if (sessao_.Corrige(passo) > 0) ++passos;
            // One undo in the middle, so that later corrections also come on top of a step taken
            // back. If this pass made no step, it takes back an earlier one.
            if (c == 3 && sessao_.Desfaz()) --passos;
        }
        const EstadoTabelas corrigido = EstadoDe(sessao_);
        for (int p = 0; p < passos; ++p)
            ASSERT_TRUE(sessao_.Desfaz());
        EXPECT_EQ(EstadoDe(sessao_), carregado);
        for (int p = 0; p < passos; ++p)
            ASSERT_TRUE(sessao_.Refaz());
        EXPECT_EQ(EstadoDe(sessao_), corrigido);

        const std::string original = teste::LeArquivo(Arquivo());
        sessao_.SalvaCorrecoes();
        EXPECT_EQ(EstadoCarregado(), corrigido);
        // There is no copy when nothing was pending and the file was not written.
        if (fs::exists(Copia())) {
            EXPECT_EQ(teste::LeArquivo(Copia()), original);
        }
        // The next round uses the same names: a copy left here would be compared with the wrong
        // original if that round writes nothing.
        fs::remove(Copia());
    }
}

}  // namespace
}  // namespace quenvara
