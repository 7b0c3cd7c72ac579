// quenvara-cli listas: shows the reference lists, packs list files into a "Listas.lst", adds an
// entry or a country relation, merges another "Listas.lst" in.
#include <array>
#include <string_view>

#include "base/Arquivo.h"
#include "base/SistemaArquivos.h"
#include "cli/Comandos.h"
#include "cli/ListasAlteracao.h"
#include "cli/ListasMesclagem.h"
#include "cli/Opcoes.h"
#include "cli/SaidaJson.h"
#include "cli/SessaoCli.h"
#include "lists/ArquivoListas.h"
#include "lists/NomesListas.h"

namespace quenvara::cli {

namespace {

constexpr std::string_view kAjuda =
    "Uso: quenvara-cli listas mostrar [--listas <Listas.lst>] [--json]\n"
    "     quenvara-cli listas empacotar <pasta> <Listas.lst>\n"
    "     quenvara-cli listas incluir <Marcas|Especies|Modelos|Calibres> <valor> "
    "[--listas <Listas.lst>]\n"
    "     quenvara-cli listas relacionar <nome> <nome oficial> [--listas <Listas.lst>]\n"
    "     quenvara-cli listas mesclar <outro Listas.lst> [--listas <Listas.lst>]\n"
    "\n"
    "mostrar     imprime as sete listas como o programa as carrega ao iniciar\n"
    "empacotar   cria um Listas.lst com os sete arquivos de lista de uma pasta (Paises.TXT,\n"
    "            PRelacionados.txt, UF.txt, Marcas.txt, Especies.txt, Modelos.txt, Calibres.txt)\n"
    "incluir     acrescenta o valor à lista, como o botão \"+\" dos detalhes de um registro\n"
    "            (nada muda quando a lista já tem o valor)\n"
    "relacionar  relaciona um nome de país ao nome oficial, que precisa estar na lista de\n"
    "            países, como o botão \"<->\" dos detalhes de um registro\n"
    "mesclar     acrescenta a cada lista as entradas do outro Listas.lst que ela não tem, no\n"
    "            fim e na ordem em que estão nele (o instalador faz isso com as listas de uma\n"
    "            versão nova; serve também para juntar as listas de dois computadores)\n"
    "\n"
    "incluir, relacionar e mesclar gravam o Listas.lst sem perder o que outra cópia do programa "
    "tenha\n"
    "gravado ao mesmo tempo.\n";

// The names the lists carry in the JSON document and in the printed listing.
constexpr std::array<std::string_view, kListasArquivadas.size()> kNomesMostrados = {
    "Paises", "PRelacionados", "Uf", "Marcas", "Especies", "Modelos", "Calibres"};

int Mostrar(const Argumentos& argumentos) {
    const LeituraOpcoes leitura = LeOpcoes(argumentos, {{"--listas"}, {"--json"}, 0, kAjuda});
    if (!leitura.opcoes) return leitura.saida;
    SessaoCli sessao(*leitura.opcoes);
    if (!sessao.ListasCarregadas()) return kSaidaFalha;
    const ListasReferencia& listas = sessao->Listas();
    const bool json = leitura.opcoes->Tem("--json");
    Saida saida(stdout);
    std::string& b = saida.Buffer();
    if (json) b.append("{");
    for (std::size_t i = 0; i < kListasArquivadas.size(); ++i) {
        const ListaTextos& lista = listas.*kListasArquivadas[i].membro;
        if (json) {
            b.append(i ? ",\n  \"" : "\n  \"").append(kNomesMostrados[i]).append("\": [");
            for (std::size_t k = 0; k < lista.Tamanho(); ++k) {
                if (k) b.append(", ");
                AcrescentaTextoJson(b, lista.Entrada(k));
                saida.Talvez();
            }
            b.append("]");
        } else {
            saida << "== " << std::string(kNomesMostrados[i]) << " ("
                  << static_cast<std::int64_t>(lista.Tamanho()) << ")\n";
            for (std::size_t k = 0; k < lista.Tamanho(); ++k) {
                saida << TextoTerminal(lista.Entrada(k)) << "\n";
                saida.Talvez();
            }
        }
    }
    if (json) b.append("\n}\n");
    return kSaidaSemErros;
}

int Empacotar(const Argumentos& argumentos) {
    const LeituraOpcoes leitura = LeOpcoes(argumentos, {{}, {}, 2, kAjuda});
    if (!leitura.opcoes) return leitura.saida;
    const std::filesystem::path pasta = CaminhoArgumento(leitura.opcoes->posicionais[0]);
    const std::filesystem::path destino = CaminhoArgumento(leitura.opcoes->posicionais[1]);
    ListasReferencia listas;
    for (const ListaArquivada& lista : kListasArquivadas) {
        auto arquivo = BuscaIgnorandoCaixa(pasta, lista.nomeSalvo);
        if (!arquivo) {
            Aviso("Erro: a pasta não tem o arquivo de lista " + std::string(lista.nomeSalvo) + ".");
            return kSaidaFalha;
        }
        Arquivo entrada = Arquivo::Abre(*arquivo, Arquivo::Modo::LeituraCompartilhada);
        std::string texto(static_cast<std::size_t>(entrada.Tamanho()), '\0');
        texto.resize(entrada.Le(texto.data(), texto.size()));
        listas.*lista.membro = LeTextoLista(std::move(texto));
    }
    SalvaLista(listas, destino);
    return kSaidaSemErros;
}

// The forms of the command, after its name.
struct Subcomando {
    std::string_view nome;
    int (*executa)(const Argumentos& argumentos);
};
int Incluir(const Argumentos& argumentos) {
    return IncluirNaLista(argumentos, kAjuda);
}

int Relacionar(const Argumentos& argumentos) {
    return RelacionarPais(argumentos, kAjuda);
}

int Mesclar(const Argumentos& argumentos) {
    return MesclarListas(argumentos, kAjuda);
}

constexpr std::array<Subcomando, 5> kSubcomandos = {{{"mostrar", Mostrar},
                                                     {"empacotar", Empacotar},
                                                     {"incluir", Incluir},
                                                     {"relacionar", Relacionar},
                                                     {"mesclar", Mesclar}}};

int Listas(const Argumentos& argumentos) {
    const std::string subcomando = argumentos.empty() ? std::string() : argumentos[0];
    const Argumentos resto(argumentos.begin() + (argumentos.empty() ? 0 : 1), argumentos.end());
    for (const Subcomando& forma : kSubcomandos) {
        if (subcomando == forma.nome) return forma.executa(resto);
    }
    if (subcomando == "--help" || subcomando == "-h") {
        EscreveAjuda(stdout, kAjuda);
        return kSaidaSemErros;
    }
    EscreveAjuda(stderr, kAjuda);
    return kSaidaFalha;
}

}  // namespace

const Comando kComandoListas = {
    "listas",
    "quenvara-cli listas mostrar [--listas <Listas.lst>] [--json]\n"
    "quenvara-cli listas empacotar <pasta> <Listas.lst>\n"
    "quenvara-cli listas incluir <Marcas|Especies|Modelos|Calibres> <valor> [--listas "
    "<Listas.lst>]\n"
    "quenvara-cli listas relacionar <nome> <nome oficial> [--listas <Listas.lst>]\n"
    "quenvara-cli listas mesclar <outro Listas.lst> [--listas <Listas.lst>]\n",
    kAjuda,
    Listas,
};

}  // namespace quenvara::cli
