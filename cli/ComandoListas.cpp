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

// The names the lists carry in the JSON document and in the printed listing.
constexpr std::array<std::string_view, kListasArquivadas.size()> kNomesMostrados = {
    "Paises", "PRelacionados", "Uf", "Marcas", "Especies", "Modelos", "Calibres"};

// It carries no help text, so the help does not describe it; Mostrar still reads it through Tem.
constexpr Opcao kJson = {.nome = "--json"};

// Walks kListasArquivadas and kNomesMostrados with one index, so both tables must keep the same
// order, or a list would be printed under another's name.
int Mostrar(const Opcoes& opcoes) {
    SessaoCli sessao(opcoes);
    // Tested before anything is written, so lists that did not load leave no half-begun JSON
    // document on stdout, only exit status 2.
    if (!sessao.ListasCarregadas()) return kSaidaFalha;
    const ListasReferencia& listas = sessao->Listas();
    const bool json = opcoes.Tem(kJson);
    Saida saida(stdout);
    // This is the buffer of saida itself: text appended here and text sent with << come out in the
    // order the code runs.
    std::string& b = saida.Buffer();
    if (json) b.append("{");
    for (std::size_t i = 0; i < kListasArquivadas.size(); ++i) {
        const ListaTextos& lista = listas.*kListasArquivadas[i].membro;
        if (json) {
            // The comma goes before every list but the first, so none trails: i = 0 opens with a
            // line break and "Paises", i = 1 with a comma, a line break and "PRelacionados".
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
            // An empty list prints its heading with (0) and no entries; in the JSON document it is
            // an empty array.
            for (std::size_t k = 0; k < lista.Tamanho(); ++k) {
                saida << TextoTerminal(lista.Entrada(k)) << "\n";
                saida.Talvez();
            }
        }
    }
    if (json) b.append("\n}\n");
    return kSaidaSemErros;
}

// Builds the lists in memory from the folder's files and opens no session, so the program's own
// lists are not loaded. A missing file is named on stderr and ends the command with status 2.
int Empacotar(const Opcoes& opcoes) {
    const std::filesystem::path pasta = CaminhoArgumento(opcoes.posicionais[0]);
    const std::filesystem::path destino = CaminhoArgumento(opcoes.posicionais[1]);
    ListasReferencia listas;
    for (const ListaArquivada& lista : kListasArquivadas) {
        // The search ignores case because the names differ in it: the help itself lists Paises.TXT
        // beside UF.txt.
        auto arquivo = BuscaIgnorandoCaixa(pasta, lista.nomeSalvo);
        if (!arquivo) {
            Aviso("Erro: a pasta não tem o arquivo de lista " + std::string(lista.nomeSalvo) + ".");
            return kSaidaFalha;
        }
        Arquivo entrada = Arquivo::Abre(*arquivo, Arquivo::Modo::LeituraCompartilhada);
        std::string texto(static_cast<std::size_t>(entrada.Tamanho()), '\0');
        // Cuts the text to the bytes really read. If the size was 100 and the read gave 90, the 10
        // zero bytes left over from the allocation would otherwise end up in the list.
        texto.resize(entrada.Le(texto.data(), texto.size()));
        // The member pointer in the table chooses which list to fill; texto is new on each turn of
        // the loop, so it can be moved away.
        listas.*lista.membro = LeTextoLista(std::move(texto));
    }
    // Reached only when all the list files have been read, so a missing one returns before destino
    // is touched.
    NomeiaFalhaDoPacote(destino, [&] { SalvaLista(listas, destino); });
    return kSaidaSemErros;
}

// FormaComando keeps only spans, so the option and positional arrays have to be named objects that
// live as long as kFormas does.
constexpr std::array<Opcao, 2> kOpcoesMostrar = {kOpcaoListas, kJson};
constexpr std::array<Opcao, 2> kOpcoesIncluir = {kOpcaoListas, kOpcaoVariante};
constexpr std::array<Opcao, 1> kOpcoesSoListas = {kOpcaoListas};
constexpr std::array<std::string_view, 2> kPosicionaisEmpacotar = {"<pasta>", "<Listas.lst>"};
// The first positional offers four of the seven lists; country relations go through relacionar
// instead.
constexpr std::array<std::string_view, 2> kPosicionaisIncluir = {
    "<Marcas|Especies|Modelos|Calibres>", "<valor>"};
constexpr std::array<std::string_view, 2> kPosicionaisRelacionar = {"<nome>", "<nome oficial>"};

// What the help says of each form.
constexpr std::string_view kAjudaMostrar =
    "imprime as sete listas como o programa as carrega ao iniciar";
constexpr std::string_view kAjudaEmpacotar =
    "cria um Listas.lst com os sete arquivos de lista de uma pasta (Paises.TXT,\n"
    "PRelacionados.txt, UF.txt, Marcas.txt, Especies.txt, Modelos.txt, Calibres.txt)";
constexpr std::string_view kAjudaIncluir =
    "acrescenta o valor à lista, como o botão \"+\" dos detalhes de um registro\n"
    "(nada muda quando a lista já tem o valor). Um valor que a lista já tem com\n"
    "outras maiúsculas, acentos ou espaços é recusado (o que se corrige é o arquivo\n"
    "de vendas), a não ser com --variante";
constexpr std::string_view kAjudaRelacionar =
    "relaciona um nome de país ao nome oficial, que precisa estar na lista de\n"
    "países, como o botão \"<->\" dos detalhes de um registro";

constexpr std::array<std::string_view, 1> kPosicionaisMesclar = {"<outro Listas.lst>"};
constexpr std::string_view kAjudaMesclar =
    "acrescenta a cada lista as entradas do outro Listas.lst que ela não tem, no\n"
    "fim e na ordem em que estão nele (o instalador faz isso com as listas de uma\n"
    "versão nova; serve também para juntar as listas de dois computadores). Cada\n"
    "entrada é conferida como em incluir e relacionar; uma recusada é nomeada,\n"
    "com a lista e o motivo, e as outras são incluídas (código de saída 1)";

// Each row follows the field order of FormaComando. An empty pair of braces means no positionals
// (mostrar) or no options (empacotar, whose target is its second positional and not --listas).
constexpr std::array<FormaComando, 5> kFormas = {{
    {"mostrar", {}, kOpcoesMostrar, kAjudaMostrar, Mostrar},
    {"empacotar", kPosicionaisEmpacotar, {}, kAjudaEmpacotar, Empacotar},
    {"incluir", kPosicionaisIncluir, kOpcoesIncluir, kAjudaIncluir, IncluirNaLista},
    {"relacionar", kPosicionaisRelacionar, kOpcoesSoListas, kAjudaRelacionar, RelacionarPais},
    {"mesclar", kPosicionaisMesclar, kOpcoesSoListas, kAjudaMesclar, MesclarListas},
}};

}  // namespace

// The extern declaration in Comandos.h gives this const object external linkage, and constinit has
// it initialized at compile time, so no other file can see it half built. The empty third field is
// the description; the text below is the closing one.
constinit const Comando kComandoListas = {
    "listas",
    kFormas,
    {},
    "incluir e relacionar recusam, dizendo por quê, um valor que nenhum registro poderia ter:\n"
    "com caracteres de controle (tabulação, quebra de linha), \";\" ou \" <--> \", ou mais\n"
    "longo que o campo do registro. incluir, relacionar e mesclar gravam o Listas.lst sem\n"
    "perder o que outra cópia do programa tenha gravado ao mesmo tempo; empacotar também\n"
    "espera por elas.\n"};

}  // namespace quenvara::cli
