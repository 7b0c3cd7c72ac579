/*
 * Checks the cells of one record and reports each fault through the context, with the value as it
 * was received, not the trimmed or upper-cased text used to compare it. ValidaRegistro is the
 * entry point and runs the checks in a fixed order, the country first because it decides whether
 * the tax number is looked at. PreparaVerificacoes makes the same kinds of list lookups ahead of
 * the first record.
 */
#include "validation/Validacoes.h"

#include <algorithm>
#include <array>
#include <functional>

#include "base/CodigosErro.h"
#include "base/Texto.h"
#include "validation/ValidaCNPJCPF.h"

namespace quenvara {

namespace {

// The text upper-cased into the context's scratch string.
std::string_view Maiusculo(ContextoValidacao& contexto, std::string_view texto) {
    // The returned view points into this string, so it holds only until the scratch text is
    // written again; callers use it at once.
    contexto.rascunho.assign(texto);
    for (char& c : contexto.rascunho)
        c = MaiusculaCp1252(c);
    return contexto.rascunho;
}

// A list check whose comparison is the trimmed text byte for byte.
void ValidaLista(ContextoValidacao& contexto, std::string_view valor, const ListaTextos& lista,
                 int codigoObrigatorio, int codigoLista) {
    // A blank value stops here with the one code for a missing value; it is not looked up in the
    // list as well.
    if (EhVazioAparado(valor)) {
        RegistraErro(contexto, codigoObrigatorio, valor);
        return;
    }
    if (!lista.ContemAparado(Apara(valor))) RegistraErro(contexto, codigoLista, valor);
}

// Only the trimmed length is tested, not the digits or the slashes: 05/03/8 has 7 characters and
// gets the format code, while a text of ten characters passes.
void ValidaData(ContextoValidacao& contexto, std::string_view valor, int codigoObrigatorio,
                int codigoFormato) {
    if (EhVazioAparado(valor)) {
        RegistraErro(contexto, codigoObrigatorio, valor);
    } else if (Apara(valor).size() < 10) {
        RegistraErro(contexto, codigoFormato, valor);
    }
}

}  // namespace

void ValidaPais(ContextoValidacao& contexto, std::string_view valor) {
    if (EhVazioAparado(valor)) {
        RegistraErro(contexto, kErroPaisObrigatorio, valor);
        return;
    }
    const ListaTextos& paises = contexto.listas.ListaPaises;
    // The list is asked with text already trimmed and upper-cased, as this lookup expects, so
    // "Brasil" and " BRASIL " are looked up alike.
    if (!paises.ContemAparadoMaiusculo(Maiusculo(contexto, Apara(valor)))) {
        RegistraErro(contexto, kErroPaisNaoEncontrado, valor);
    }
}

void ValidaUF(ContextoValidacao& contexto, std::string_view valor) {
    // Unlike the list checks above, this does not return: a blank value goes on to the lookup and
    // gets the second code too when the list has no match for it.
    if (EhVazioAparado(valor)) RegistraErro(contexto, kErroUfObrigatoria, valor);
    if (!contexto.listas.ListaUf.ContemAparado(Apara(valor))) {
        RegistraErro(contexto, kErroUfNaoEncontrada, valor);
    }
}

void ValidaDataGeracao(ContextoValidacao& contexto, std::string_view valor) {
    ValidaData(contexto, valor, kErroDataGeracaoObrigatoria, kErroFormatoDataGeracao);
}

void ValidaDataNota(ContextoValidacao& contexto, std::string_view valor) {
    ValidaData(contexto, valor, kErroDataNotaObrigatoria, kErroFormatoDataNota);
}

void ValidaMarca(ContextoValidacao& contexto, std::string_view valor) {
    ValidaLista(contexto, valor, contexto.listas.ListaMarcas, kErroMarcaObrigatoria,
                kErroMarcaNaoEncontrada);
}

void ValidaEspecie(ContextoValidacao& contexto, std::string_view valor) {
    ValidaLista(contexto, valor, contexto.listas.ListaEspecies, kErroEspecieObrigatoria,
                kErroEspecieNaoEncontrada);
}

void ValidaModelo(ContextoValidacao& contexto, std::string_view valor) {
    ValidaLista(contexto, valor, contexto.listas.ListaModelos, kErroModeloObrigatorio,
                kErroModeloNaoEncontrado);
}

void ValidaCalibre(ContextoValidacao& contexto, std::string_view valor) {
    ValidaLista(contexto, valor, contexto.listas.ListaCalibres, kErroCalibreObrigatorio,
                kErroCalibreNaoEncontrado);
}

void ValidaObrigatorio(ContextoValidacao& contexto, std::string_view valor, int codigo) {
    if (EhVazioAparado(valor)) RegistraErro(contexto, codigo, valor);
}

// Letter case is ignored but blanks are not trimmed: "Brasil" matches, while "BRASIL " has seven
// characters and does not.
bool CompradorNoBrasil(ContextoValidacao&, std::string_view pais) {
    constexpr std::string_view kBrasil = "BRASIL";
    if (pais.size() != kBrasil.size()) return false;
    for (std::size_t i = 0; i < kBrasil.size(); ++i) {
        if (MaiusculaCp1252(pais[i]) != kBrasil[i]) return false;
    }
    return true;
}

void PreparaVerificacoes(const ListasReferencia& listas, bool doUltimo) {
    // The lookups of ValidaPais, BuscaPaisRelacionado and the list checks, with a value that no
    // entry is: nothing but the building of their sets happens.
    const std::array<std::function<void()>, 7> buscas = {
        [&] { listas.ListaPaises.ContemAparadoMaiusculo({}); },
        [&] { listas.ListaPaises.Busca({}); },
        [&] { listas.ListaUf.ContemAparado({}); },
        [&] { listas.ListaMarcas.ContemAparado({}); },
        [&] { listas.ListaEspecies.ContemAparado({}); },
        [&] { listas.ListaModelos.ContemAparado({}); },
        [&] { listas.ListaCalibres.ContemAparado({}); },
    };
    // Both directions run the same seven lookups and drop their results; only the order in which
    // the sets get built differs.
    if (doUltimo) {
        for (auto busca = buscas.rbegin(); busca != buscas.rend(); ++busca)
            (*busca)();
    } else {
        for (const auto& busca : buscas)
            busca();
    }
}

// The country comes apart from the cells because Monta trims the one in `c`; the checks here need
// the value from before that trim.
void ValidaRegistro(ContextoValidacao& contexto, const VistasRegistro& c, std::string_view pais) {
    ValidaPais(contexto, pais);
    // For other countries the tax number is not looked at, so a blank one is no fault there.
    if (CompradorNoBrasil(contexto, pais)) ValidaCNPJCPF(contexto, c[kColunaCnpj]);
    ValidaUF(contexto, c[kColunaUf]);
    ValidaDataGeracao(contexto, c[kColunaDataGeracao]);
    // Monta has already normalised this cell where it could, so 5/3/24 arrives as 05/03/2024 and
    // passes the length test. The generation date above arrives as the line had it, where 5/3/24
    // gets the format code.
    ValidaDataNota(contexto, c[kColunaDataNota]);
    ValidaMarca(contexto, c[kColunaMarca]);
    ValidaEspecie(contexto, c[kColunaEspecie]);
    ValidaModelo(contexto, c[kColunaModelo]);
    ValidaCalibre(contexto, c[kColunaCalibre]);
    // From here on the cells only have to be filled in: each blank one gets its own code, and no
    // content is compared.
    ValidaObrigatorio(contexto, c[kColunaTipoNegocio], kErroTipoNegocioObrigatorio);
    ValidaObrigatorio(contexto, c[kColunaCodFab], kErroCodFabObrigatorio);
    ValidaObrigatorio(contexto, c[kColunaNrSerie], kErroNrSerieObrigatorio);
    ValidaObrigatorio(contexto, c[kColunaSituacao], kErroSituacaoObrigatoria);
    ValidaObrigatorio(contexto, c[kColunaNotaFiscal], kErroNotaFiscalObrigatoria);
    ValidaObrigatorio(contexto, c[kColunaRazaoSocial], kErroRazaoSocialObrigatoria);
    ValidaObrigatorio(contexto, c[kColunaEndereco], kErroEnderecoObrigatorio);
    ValidaObrigatorio(contexto, c[kColunaMunicipio], kErroMunicipioObrigatorio);
}

}  // namespace quenvara
