// quenvara-cli corrigir: gives a field of a record file a new value in every record that shows
// a given value there (or in the records named), and writes the file as the windows do.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Campos.h"
#include "base/Texto.h"
#include "cli/Comandos.h"
#include "cli/InteracaoTerminal.h"
#include "cli/NumerosRegistros.h"
#include "cli/Opcoes.h"
#include "cli/SessaoCli.h"
#include "correction/ValorCorrigido.h"

namespace quenvara::cli {

namespace {

constexpr Opcao kCampo = {
    .nome = "--campo",
    .argumento = "<coluna>",
    .ajuda =
        "o campo a corrigir, pelo nome da sua coluna (MARCA_ARMA,\n"
        "UF_COMPRADOR...), em maiúsculas ou minúsculas",
    .obrigatoria = true,
};
constexpr Opcao kDe = {
    .nome = "--de",
    .argumento = "<valor>",
    .ajuda =
        "o valor a trocar, como o registro o mostra (verificar --json): sem\n"
        "os espaços das pontas, cortado à largura do campo, a data da nota\n"
        "normalizada, o país pelo nome oficial, apóstrofos como aspas",
    .obrigatoria = true,
};
constexpr Opcao kPara = {
    .nome = "--para",
    .argumento = "<valor>",
    .ajuda =
        "o valor novo, gravado inteiro no arquivo (um valor mais longo que\n"
        "o campo é aceito, com um aviso do que o registro guarda)",
    .obrigatoria = true,
};
constexpr Opcao kRegistros = {
    .nome = "--registros",
    .argumento = "<2,3,8>",
    .ajuda =
        "só nesses registros (números separados por vírgula); cada um\n"
        "precisa mostrar o valor --de, senão nada é gravado",
};
constexpr Opcao kListas = {
    .nome = kOpcaoListas.nome,
    .argumento = kOpcaoListas.argumento,
    .ajuda = "listas de referência a usar (padrão: Listas.lst na pasta do programa)",
    .argumentoNaAjuda = "<arquivo>",
};

constexpr std::array<std::string_view, 1> kPosicionais = {"<arquivo.csv>"};
constexpr std::array<Opcao, 5> kOpcoesCorrigir = {kCampo, kDe, kPara, kRegistros, kListas};

// The field (1 to 24) whose column is named `nome`, letter case ignored.
std::optional<int> CampoDoNome(std::string_view nome) {
    for (int coluna = kPrimeiroCampo; coluna <= kUltimoCampo; ++coluna) {
        if (IguaisIgnorandoCaixa(kCabecalhoRegistro[static_cast<std::size_t>(coluna)], nome))
            return coluna;
    }
    return std::nullopt;
}

std::string NomesDosCampos() {
    std::string nomes;
    for (int coluna = kPrimeiroCampo; coluna <= kUltimoCampo; ++coluna) {
        if (coluna > kPrimeiroCampo) nomes.append(coluna == kUltimoCampo ? " e " : ", ");
        nomes.append(kCabecalhoRegistro[static_cast<std::size_t>(coluna)]);
    }
    return nomes;
}

// A value given on the command line (UTF-8) as the records hold it (cp1252), or nothing, said
// on stderr, when it has a character they cannot hold.
std::optional<std::string> ValorCp1252(const std::string& utf8, std::string_view opcao) {
    std::string valor = Utf8ParaCp1252(utf8);
    if (Cp1252ParaUtf8(valor) != utf8) {
        Aviso("Erro: o valor de " + std::string(opcao) + ", \"" + utf8 +
              "\", tem caracteres que os registros não guardam.");
        return std::nullopt;
    }
    return valor;
}

// A value as the record table shows a cell, apostrophes as double quotes, without the blanks
// at its ends: those of a cell are invisible (a field cut to its width may end in blanks), and
// the comparison leaves them out on both sides.
std::string ComoCelula(std::string_view valor) {
    std::string celula(Apara(valor));
    std::replace(celula.begin(), celula.end(), '\'', '"');
    return celula;
}

// Whether record `registro` shows `procurado` (as ComoCelula gives it) in field `coluna`.
bool Mostra(const TabelaRegistros& registros, int coluna, std::int64_t registro,
            std::string_view procurado) {
    return Apara(registros.Celula(coluna, registro)) == procurado;
}

// Says on stderr what is wrong with the records --registros names (the first ten of them).
void ReportaRegistros(const std::vector<std::string>& problemas) {
    constexpr std::size_t kMostrados = 10;
    for (std::size_t i = 0; i < problemas.size() && i < kMostrados; ++i)
        Aviso("Erro: " + problemas[i]);
    if (problemas.size() > kMostrados) {
        Aviso("Erro: e mais " + std::to_string(problemas.size() - kMostrados) +
              " registros de --registros.");
    }
    Aviso("Nada foi corrigido: o arquivo ficou como estava.");
}

// What is asked for, read and checked before the file is loaded.
struct Pedido {
    int coluna = 0;
    std::string procurado;  // --de as ComoCelula gives it
    std::string para;       // cp1252
    std::optional<std::vector<std::int64_t>> nomeados;
};

// The corrections of the records that show the value: all of them, or those --registros names,
// each of which must be there and show it; nothing, said on stderr, when one does not.
std::optional<std::vector<Correcao>> Correcoes(const TabelaRegistros& registros,
                                               const Pedido& pedido) {
    const std::int64_t qtd = registros.QtdRegistros();
    std::vector<Correcao> correcoes;
    if (!pedido.nomeados) {
        for (std::int64_t registro = 1; registro <= qtd; ++registro) {
            if (Mostra(registros, pedido.coluna, registro, pedido.procurado))
                correcoes.push_back({registro, pedido.coluna, pedido.para});
        }
        return correcoes;
    }
    const std::string_view nome = kCabecalhoRegistro[static_cast<std::size_t>(pedido.coluna)];
    std::vector<std::string> problemas;
    for (const std::int64_t registro : *pedido.nomeados) {
        const std::string numero = "o registro " + std::to_string(registro);
        if (registro > qtd) {
            problemas.push_back(numero + " não existe (o arquivo tem " + std::to_string(qtd) +
                                (qtd == 1 ? " registro)." : " registros)."));
        } else if (!Mostra(registros, pedido.coluna, registro, pedido.procurado)) {
            problemas.push_back(numero + " mostra \"" +
                                TextoTerminal(registros.Celula(pedido.coluna, registro)) +
                                "\" no campo " + std::string(nome) + ", não \"" +
                                TextoTerminal(pedido.procurado) + "\".");
        } else {
            correcoes.push_back({registro, pedido.coluna, pedido.para});
        }
    }
    if (!problemas.empty()) {
        ReportaRegistros(problemas);
        return std::nullopt;
    }
    return correcoes;
}

// The request of the command line; nothing, said on stderr, when it cannot be carried out.
std::optional<Pedido> LePedido(const Opcoes& opcoes) {
    const std::string nomeCampo = *opcoes.Valor(kCampo);
    const std::optional<int> coluna = CampoDoNome(nomeCampo);
    if (!coluna) {
        Aviso("Erro: não há campo chamado \"" + nomeCampo +
              "\". Os campos são: " + NomesDosCampos() + ".");
        return std::nullopt;
    }
    const std::optional<std::string> de = ValorCp1252(*opcoes.Valor(kDe), kDe.nome);
    const std::optional<std::string> para = ValorCp1252(*opcoes.Valor(kPara), kPara.nome);
    if (!de || !para) return std::nullopt;
    if (const std::string motivo = RecusaValorCorrigido(*coluna, *para); !motivo.empty()) {
        Aviso("Erro: " + TextoTerminal(motivo));
        return std::nullopt;
    }
    Pedido pedido{*coluna, ComoCelula(*de), *para, std::nullopt};
    if (const std::optional<std::string> lista = opcoes.Valor(kRegistros)) {
        pedido.nomeados = NumerosRegistros(*lista);
        if (!pedido.nomeados) {
            Aviso(
                "Erro: --registros espera números de registro separados por vírgula (como "
                "2,3,8), não \"" +
                *lista + "\".");
            return std::nullopt;
        }
    }
    return pedido;
}

int Corrigir(const Opcoes& opcoes) {
    const std::optional<Pedido> pedido = LePedido(opcoes);
    if (!pedido) return kSaidaFalha;
    SessaoCli sessao(opcoes);
    if (!sessao.ListasCarregadas()) return kSaidaFalha;
    if (!sessao.AbreArquivo(CaminhoArgumento(opcoes.posicionais[0]))) return kSaidaFalha;
    const std::optional<std::vector<Correcao>> correcoes = Correcoes(sessao->Registros(), *pedido);
    if (!correcoes) return kSaidaFalha;

    const int coluna = pedido->coluna;
    if (correcoes->empty()) {
        std::string aviso = "Nenhum registro mostra \"" + TextoTerminal(pedido->procurado) +
                            "\" no campo " +
                            std::string(kCabecalhoRegistro[static_cast<std::size_t>(coluna)]);
        const auto largura = static_cast<std::size_t>(kLarguraCampo[coluna]);
        if (pedido->procurado.size() > largura)
            aviso += ", que guarda só " + std::to_string(largura) + " caracteres";
        Aviso(aviso + ".");
    }
    if (const std::string aviso = AvisoLarguraCorrigido(coluna, pedido->para); !aviso.empty())
        Aviso("Aviso: " + TextoTerminal(aviso));
    std::int64_t gravados = 0;
    if (!correcoes->empty() && sessao->Corrige(*correcoes) > 0) {
        gravados = sessao->SalvaCorrecoes();
    } else if (!correcoes->empty()) {
        Aviso("Os registros já têm esse valor: nada mudou.");
    }
    std::string saida = std::to_string(gravados);
    saida.append(gravados == 1 ? " campo corrigido\n" : " campos corrigidos\n");
    if (gravados > 0) {
        const std::u8string copia = sessao->NomeCopiaArquivo().u8string();
        saida.append("Arquivo anterior guardado em ").append(copia.begin(), copia.end());
        saida.push_back('\n');
    }
    std::fwrite(saida.data(), 1, saida.size(), stdout);
    return kSaidaSemErros;
}

constexpr std::array<FormaComando, 1> kFormas = {
    {{{}, kPosicionais, kOpcoesCorrigir, {}, Corrigir}}};

}  // namespace

constinit const Comando kComandoCorrigir = {
    "corrigir", kFormas,
    "Carrega e confere o arquivo como \"verificar\", troca o valor do campo --campo de --de\n"
    "para --para em cada registro que mostra --de nesse campo (ou só nos registros de\n"
    "--registros) e grava o arquivo como as janelas gravam as correções: o resto do arquivo\n"
    "fica como estava, byte a byte, e o arquivo anterior é guardado como \"<arquivo.csv>.bak\".\n"
    "Imprime quantos campos foram corrigidos.\n",
    "Código de saída: 0 arquivo corrigido (ou nada a corrigir), 2 quando não foi possível\n"
    "corrigir (campo desconhecido, valor recusado, registro sem o valor --de, arquivo alterado\n"
    "por outro programa ou que não pôde ser gravado); nada é gravado então.\n"};

}  // namespace quenvara::cli
