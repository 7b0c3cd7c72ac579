#include "validation/CarregarArquivo.h"

#include <algorithm>
#include <span>
#include <string>

#include "app/Arquivo.h"
#include "app/Campos.h"
#include "app/Texto.h"
#include "validation/DivisorCampos.h"
#include "validation/LeitorLinhas.h"
#include "validation/MontadorRegistros.h"
#include "validation/PercentualCarga.h"

namespace quenvara {

namespace {

// The record count shown moves at least this often, also while the percentage stays.
constexpr std::int64_t kLinhasEntreProgressos = 4096;

constexpr std::string_view kPrefixoNomeGerado = "TORVANEXA_";
constexpr std::string_view kExtensaoNomeGerado = ".vld";

std::string TextoLinhaCurta(std::int64_t linha) {
    std::string texto("A linha ");
    texto += std::to_string(linha);
    texto += " do arquivo CSV não possui "_cp;
    texto += "\r";
    texto += " todas as colunas e será ignorada."_cp;
    texto += "\r";
    texto += "\r";
    texto += "Deseja continuar a verificação?"_cp;
    return texto;
}

std::string NomeDoArquivoGerado(std::string_view dataGeracao) {
    std::string nome(kPrefixoNomeGerado);
    nome += dataGeracao;
    std::replace(nome.begin() + static_cast<std::ptrdiff_t>(kPrefixoNomeGerado.size()), nome.end(),
                 '/', '_');
    nome += kExtensaoNomeGerado;
    return nome;
}

// Reads every line of the open file; false when the user stopped at a short line.
bool LeLinhas(DadosSistema& dados, Arquivo& arquivo, Interacao& interacao,
              MontadorRegistros& montador, ResultadoCarga& resultado) {
    LeitorLinhas leitor(arquivo);
    const std::span<const int> larguras(kLarguraCampo.data() + kPrimeiroCampo,
                                        static_cast<std::size_t>(kUltimoCampo));
    DivisorCampos divisor(larguras);
    std::int64_t linhasLidas = 0;
    int percentual = 0;

    while (leitor.ProximaLinha()) {
        ++linhasLidas;
        divisor.Inicia();
        for (std::string_view pedaco = leitor.Pedaco(); !pedaco.empty(); pedaco = leitor.Pedaco()) {
            divisor.Alimenta(pedaco);
            if (divisor.Concluido()) break;
        }
        leitor.PulaResto();
        divisor.Termina();

        const int novo = PercentualCarga(leitor.BytesLidos(), dados.TamanhoArquivo);
        if (novo != percentual || linhasLidas % kLinhasEntreProgressos == 0) {
            percentual = novo;
            interacao.ProgressoCarga(percentual, dados.QtdRegistros);
        }

        if (divisor.QtdCampos() < static_cast<std::size_t>(kUltimoCampo)) {
            resultado.linhasCurtas.push_back(linhasLidas);
            if (!interacao.Pergunta("Erro na importação"_cp, TextoLinhaCurta(linhasLidas))) {
                interacao.Mensagem(
                    "Importação Cancelada!\rFaça a correção do arquivo e tente novamete."_cp);
                return false;
            }
            continue;
        }
        montador.Adiciona(divisor);
    }
    interacao.ProgressoCarga(percentual, dados.QtdRegistros);
    return true;
}

}  // namespace

ResultadoCarga CarregarArquivo(DadosSistema& dados, const std::filesystem::path& NomeArquivo,
                               Interacao& interacao, const OpcoesCarga& opcoes) {
    ResultadoCarga resultado;
    const auto inexistente = [&] {
        interacao.Mensagem("Arquivo inexistente.");
        interacao.FimCarga();
        resultado.situacao = SituacaoCarga::Inexistente;
        return resultado;
    };
    // A folder is no file: it is as missing as a name that is not there.
    const std::optional<std::filesystem::path> caminho = LocalizaArquivo(NomeArquivo);
    std::error_code erro;
    if (!caminho || std::filesystem::is_directory(*caminho, erro)) return inexistente();

    interacao.InicioCarga("Validando Arquivo...");
    Arquivo arquivo = Arquivo::TentaAbrir(*caminho, Arquivo::Modo::LeituraCompartilhada, erro);
    // Gone between the look and the opening: missing all the same.
    if (erro == std::errc::no_such_file_or_directory) return inexistente();
    if (erro) {
        interacao.Mensagem("O arquivo .CSV está aberto. Feche-o e tente novamente!"_cp);
        interacao.FimCarga();
        resultado.situacao = SituacaoCarga::NaoAberto;
        return resultado;
    }

    try {
        MontadorRegistros montador(dados, opcoes.guardaRegistros);
        resultado.interrompido = !LeLinhas(dados, arquivo, interacao, montador, resultado);
        dados.NomeArquivoGerado = NomeDoArquivoGerado(montador.UltimaDataGeracao());
    } catch (...) {
        interacao.FimCarga();
        throw;
    }
    interacao.FimCarga();
    return resultado;
}

}  // namespace quenvara
