// Reading a record file line by line in blocks: lines must not depend on where the blocks end.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "apoio/ApoioTestes.h"
#include "base/Arquivo.h"
#include "validation/LeitorLinhas.h"

namespace quenvara {
namespace {

using LinhaLida = teste::LinhaDeArquivo;
using teste::LinhasDoTexto;

// Reads the lines, skipping the rest of a line after its first piece when `pula` says so.
std::vector<LinhaLida> LinhasDoLeitor(const std::filesystem::path& caminho, std::size_t bloco,
                                      std::mt19937* pula) {
    Arquivo arquivo = Arquivo::Abre(caminho, Arquivo::Modo::LeituraCompartilhada);
    LeitorLinhas leitor(arquivo, bloco);
    std::vector<LinhaLida> linhas;
    while (leitor.ProximaLinha()) {
        std::string linha;
        // An empty piece marks the end of the line, so a blank line never enters the loop and is
        // stored as empty text.
        for (std::string_view pedaco = leitor.Pedaco(); !pedaco.empty(); pedaco = leitor.Pedaco()) {
            EXPECT_EQ(pedaco.find_first_of("\r\n"), std::string_view::npos);
            linha += pedaco;
            // With a null `pula` no number is drawn and the whole line is kept. After PulaResto
            // the loop asks for one more piece, which must be empty for the line to end there.
            if (pula && (*pula)() % 2 == 0) {
                linha += "<skip>";
                leitor.PulaResto();
            }
        }
        // The offset is taken only after the line is used up, so it counts the line end too,
        // whether the rest was read or skipped.
        linhas.push_back({linha, leitor.BytesLidos()});
    }
    EXPECT_FALSE(leitor.ProximaLinha());
    return linhas;
}

TEST(LeitorLinhas, GivesTheSameLinesWhateverTheBlockSize) {
    teste::PastaTemporaria pasta;
    const auto caminho = pasta / "linhas.csv";
    std::mt19937 aleatorio(1950);
    const std::string bytes = std::string("ab;\r\n\x1A", 6) + '\0';
    for (int caso = 0; caso < 300; ++caso) {
        std::string texto;
        const int tamanho = std::uniform_int_distribution<int>(0, 200)(aleatorio);
        for (int i = 0; i < tamanho; ++i) {
            // Mostly letters, so that lines have some length.
            const auto k = std::uniform_int_distribution<std::size_t>(0, 13)(aleatorio);
            // `bytes` holds 7 characters, so k from 0 to 6 picks one of them and k from 7 to 13
            // gives 'x'.
            texto += k < bytes.size() ? bytes[k] : 'x';
        }
        teste::EscreveArquivo(caminho, texto);
        const std::vector<LinhaLida> esperado = LinhasDoTexto(texto);
        for (std::size_t bloco : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7},
                                  LeitorLinhas::kTamanhoBloco}) {
            ASSERT_EQ(LinhasDoLeitor(caminho, bloco, nullptr), esperado)
                << "block " << bloco << " text " << testing::PrintToString(texto);
        }
    }
}

TEST(LeitorLinhas, SkippingTheRestOfALineLandsOnTheNextOne) {
    teste::PastaTemporaria pasta;
    const auto caminho = pasta / "linhas.csv";
    // The lines end at offsets 5, 5 + 8 = 13, 14 and 17. The lone carriage return inside the
    // second line is counted but does not end it, hence four lines.
    const std::string texto = "abc\r\ndef\rghi\n\njkl";
    teste::EscreveArquivo(caminho, texto);
    std::mt19937 aleatorio(7);
    for (std::size_t bloco : {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{64}}) {
        const std::vector<LinhaLida> linhas = LinhasDoLeitor(caminho, bloco, &aleatorio);
        ASSERT_EQ(linhas.size(), 4u);
        EXPECT_EQ(linhas[1].fim, 13);
        // A blank line has no piece to skip after, so its text can be compared exactly; the second
        // and fourth lines are checked by offset alone because their text depends on the draws.
        EXPECT_EQ(linhas[2], (LinhaLida{"", 14}));
        EXPECT_EQ(linhas[3].fim, 17);
    }
}

}  // namespace
}  // namespace quenvara
