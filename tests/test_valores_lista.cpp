// What may become an entry of a reference list, for every addition alike: values no record
// could match, or that would break the lists' files, are refused with the reason; a value the
// list has but for letter case, accents or blanks is found.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apoio/ApoioTestes.h"
#include "base/CodigosErro.h"
#include "base/Falha.h"
#include "base/Texto.h"
#include "session/Sessao.h"
#include "session/ValoresLista.h"

namespace quenvara {
namespace {

const InclusaoLista& Marcas() {
    return *InclusaoDaCorrecao(CorrecaoErro::IncluiMarca);
}

TEST(ValoresLista, AValueNoRecordCouldHoldIsRefusedWithTheReason) {
    struct Caso {
        std::string valor;
        std::string motivo;  // a part of the reason; empty: accepted
    } casos[] = {
        {"RUGER", ""},
        {" RUGER ", ""},                 // blanks at the ends: trimmed as the check does
        {"HECKLER KOCH 15", ""},         // as long as the field
        {std::string("TÁURUS"_cp), ""},  // accents are letters like any other
        {"HECKLER AND KOCH", "16 caracteres, mas o campo MARCA_ARMA dos registros guarda"},
        {"  ", "em branco"},
        {"", "em branco"},
        {"A\nB", "caractere de controle"},
        {"A\rB", "caractere de controle"},
        {"A\tB", "caractere de controle"},
        {"RUGER\t", "caractere de controle"},
        {std::string("A\x7F"), "caractere de controle"},
        {std::string("A\x81"), "caractere de controle"},
        {std::string("A\0B", 3), "caractere de controle"},
        {"G2;C", "\";\""},
        {"X <--> Y", "\" <--> \""},
        {"X<-->Y", ""},  // not the separator, which has its blanks
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.valor);
        const std::string motivo = RecusaValorLista(Marcas(), caso.valor);
        if (caso.motivo.empty()) {
            EXPECT_EQ(motivo, "");
        } else {
            EXPECT_NE(motivo.find(caso.motivo), std::string::npos) << motivo;
            EXPECT_EQ(motivo.rfind("O valor ", 0), 0u) << motivo;
        }
    }
    // Each list against its own field's width.
    EXPECT_EQ(RecusaValorLista(&ListasReferencia::ListaCalibres, std::string(50, 'C')), "");
    EXPECT_NE(RecusaValorLista(&ListasReferencia::ListaCalibres, std::string(51, 'C')), "");
    EXPECT_NE(RecusaValorLista(&ListasReferencia::ListaModelos, std::string(21, 'M')), "");
}

TEST(ValoresLista, ARelatedNameIsCheckedAgainstTheCountryField) {
    EXPECT_EQ(RecusaNomeRelacionado("Deutschland"), "");
    EXPECT_EQ(RecusaNomeRelacionado(std::string(30, 'P')), "");
    EXPECT_NE(RecusaNomeRelacionado(std::string(31, 'P')).find("PAIS_COMPRADOR"),
              std::string::npos);
    EXPECT_NE(RecusaNomeRelacionado("FOO\nEVIL <--> NARNIA").find("caractere de controle"),
              std::string::npos);
    EXPECT_NE(RecusaNomeRelacionado("FOO <--> NARNIA").find(" <--> "), std::string::npos);
    EXPECT_EQ(RecusaNomeRelacionado(" ").rfind("O nome ", 0), 0u);
}

TEST(ValoresLista, AVariantIsTheEntryTheListHasButForCaseAccentsOrBlanks) {
    ListaTextos lista;
    lista.Define({"TAURUS", std::string(" REVÓLVER"_cp), "G2C"});
    EXPECT_EQ(VarianteNaLista(lista, "taurus"), "TAURUS");
    EXPECT_EQ(VarianteNaLista(lista, "Revolver"), std::string("REVÓLVER"_cp));
    EXPECT_EQ(VarianteNaLista(lista, std::string(" táurus "_cp)), "TAURUS");
    // The list has the value itself: no variant; nor one for a value that is merely near.
    EXPECT_EQ(VarianteNaLista(lista, "TAURUS"), std::nullopt);
    EXPECT_EQ(VarianteNaLista(lista, " G2C"), std::nullopt);
    EXPECT_EQ(VarianteNaLista(lista, "TAURSU"), std::nullopt);
    EXPECT_EQ(VarianteNaLista(lista, ""), std::nullopt);
}

TEST(ValoresLista, TheSessionRefusesWhatCannotBeAnEntryAndChangesNothing) {
    teste::InteracaoRoteirizada interacao;
    teste::PastaTemporaria pasta;
    Sessao sessao(interacao, pasta / "Listas.lst");
    int avisos = 0;
    sessao.Ouve([&](MudancaSessao) { ++avisos; });
    for (const std::string valor : {"A\nB", "HECKLER AND KOCH", "A;B"}) {
        EXPECT_THROW(sessao.AcrescentaNaLista(&ListasReferencia::ListaMarcas, valor), Falha);
    }
    EXPECT_THROW(sessao.AcrescentaRelacao("FOO\nEVIL <--> NARNIA <--> BRASIL"), Falha);
    EXPECT_THROW(sessao.AcrescentaRelacao("SEM SEPARADOR"), Falha);
    EXPECT_EQ(sessao.Listas().ListaMarcas.Tamanho(), 0u);
    EXPECT_EQ(sessao.Listas().ListaPRelacionados.Tamanho(), 0u);
    EXPECT_EQ(avisos, 0);

    sessao.AcrescentaNaLista(&ListasReferencia::ListaMarcas, "RUGER");
    sessao.AcrescentaRelacao("Deutschland <--> ALEMANHA");
    EXPECT_EQ(teste::Entradas(sessao.Listas().ListaMarcas), std::vector<std::string>{"RUGER"});
    EXPECT_EQ(teste::Entradas(sessao.Listas().ListaPRelacionados),
              std::vector<std::string>{"Deutschland <--> ALEMANHA"});
    EXPECT_EQ(avisos, 2);
}

}  // namespace
}  // namespace quenvara
