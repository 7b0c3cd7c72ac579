/*
 * Builds the usage and help texts of the commands by appending to one string. AjudaComando goes
 * through a command's forms for their usage lines, again to gather the options worth describing,
 * and a last time for the forms' own texts. AcrescentaUso breaks long usage lines, while
 * AcrescentaItem sets a label beside its explanation. Both measure with Colunas, because accented
 * UTF-8 text has more bytes than characters.
 */
#include "cli/Ajuda.h"

#include <algorithm>
#include <vector>

namespace quenvara::cli {

namespace {

// Columns a UTF-8 text takes on the terminal: one per character.
std::size_t Colunas(std::string_view utf8) {
    // Leaves out UTF-8 continuation bytes, whose top bits are 10: "ç" is C3 A7, and A7 & C0 gives
    // 80, so it counts once.
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Appends a described item: `rotulo` in a column `largura` wide after `recuo`, then two spaces
// and the first line of `ajuda`, each further line under the first. A label too wide for its
// column stands on a line of its own.
void AcrescentaItem(std::string& texto, std::size_t recuo, std::size_t largura,
                    std::string_view rotulo, std::string_view ajuda) {
    const std::string margem(recuo + largura + 2, ' ');
    texto.append(recuo, ' ').append(rotulo);
    // "--listas <arquivo>" takes exactly 18 columns and stays on the line, followed by 18 - 18 + 2
    // = 2 spaces. A wider label must not reach the other branch, where the unsigned subtraction
    // would wrap around.
    if (Colunas(rotulo) > largura) {
        texto.append("\n").append(margem);
    } else {
        texto.append(largura - Colunas(rotulo) + 2, ' ');
    }
    for (bool primeira = true; !ajuda.empty(); primeira = false) {
        const std::size_t fim = ajuda.find('\n');
        if (!primeira) texto.append(margem);
        texto.append(ajuda.substr(0, fim)).append("\n");
        // Without the npos case, fim + 1 would wrap to 0 on the last line, nothing would be
        // removed and the loop would never end.
        ajuda.remove_prefix(fim == std::string_view::npos ? ajuda.size() : fim + 1);
    }
}

// The options' column: "  --listas <arquivo>  listas de referência...".
constexpr std::size_t kRecuoOpcoes = 2;
constexpr std::size_t kLarguraOpcoes = 18;
// The forms' column: "incluir     acrescenta o valor...".
constexpr std::size_t kLarguraFormas = 10;

}  // namespace

void AcrescentaUso(std::string& texto, std::string_view prefixo, std::string_view recuo,
                   const Comando& comando, const FormaComando& forma) {
    std::string linha(prefixo);
    linha.append("quenvara-cli ").append(comando.nome).append(" ");
    if (!forma.subcomando.empty()) linha.append(forma.subcomando).append(" ");
    // For "Uso: quenvara-cli gerar " this is 5 columns of `recuo` plus 24 - 5 = 19, so options
    // carried over start at column 24, under the first argument.
    const std::string continuacao =
        std::string(recuo) + std::string(Colunas(linha) - Colunas(prefixo), ' ');
    const char* separador = "";
    for (const std::string_view posicional : forma.posicionais) {
        linha.append(separador).append(posicional);
        separador = " ";
    }
    for (std::size_t i = 0; i < forma.opcoes.size(); ++i) {
        const Opcao& opcao = forma.opcoes[i];
        std::string uso(opcao.nome);
        if (!opcao.argumento.empty()) uso.append(" ").append(opcao.argumento);
        if (!opcao.obrigatoria) uso = "[" + uso + "]";
        // The 1 is the separating space; a line of exactly kLarguraUso columns is kept whole.
        if (i > 0 && Colunas(linha) + 1 + Colunas(uso) > kLarguraUso) {
            texto.append(linha).append("\n");
            linha = continuacao;
            separador = "";
        }
        linha.append(separador).append(uso);
        separador = " ";
    }
    texto.append(linha).append("\n");
}

std::string AjudaComando(const Comando& comando) {
    std::string ajuda;
    for (std::size_t i = 0; i < comando.formas.size(); ++i) {
        AcrescentaUso(ajuda, i == 0 ? "Uso: " : "     ", "     ", comando, comando.formas[i]);
    }
    ajuda.append("\n").append(comando.descricao);

    std::vector<const Opcao*> descritas;
    for (const FormaComando& forma : comando.formas) {
        for (const Opcao& opcao : forma.opcoes) {
            // Skipped before the name check, so an option without text in one form can still be
            // described by a later form.
            if (opcao.ajuda.empty()) continue;
            const bool repetida =
                std::any_of(descritas.begin(), descritas.end(),
                            [&](const Opcao* o) { return o->nome == opcao.nome; });
            if (!repetida) descritas.push_back(&opcao);
        }
    }
    // Stable, so options of equal ordemNaAjuda keep the order in which the forms declare them.
    std::stable_sort(descritas.begin(), descritas.end(), [](const Opcao* a, const Opcao* b) {
        return a->ordemNaAjuda < b->ordemNaAjuda;
    });
    for (const Opcao* opcao : descritas) {
        std::string rotulo(opcao->nome);
        const std::string_view valor =
            opcao->argumentoNaAjuda.empty() ? opcao->argumento : opcao->argumentoNaAjuda;
        if (!valor.empty()) rotulo.append(" ").append(valor);
        AcrescentaItem(ajuda, kRecuoOpcoes, kLarguraOpcoes, rotulo, opcao->ajuda);
    }
    for (const FormaComando& forma : comando.formas) {
        if (!forma.ajuda.empty())
            AcrescentaItem(ajuda, 0, kLarguraFormas, forma.subcomando, forma.ajuda);
    }

    if (!comando.fecho.empty()) ajuda.append("\n").append(comando.fecho);
    return ajuda;
}

}  // namespace quenvara::cli
