// The lines a load leaves out of the records: the texts that name them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/LinhasIgnoradas.h"
#include "base/Texto.h"

namespace quenvara {
namespace {

std::string Cp(std::string_view texto) {
    return std::string(texto);
}

const std::string kFimCurto = Cp(" - esses registros não estarão no arquivo de importação."_cp);
const std::string kInterrompida =
    Cp("A leitura foi interrompida na linha 9: as linhas seguintes não foram lidas e não estarão "
       "no arquivo de importação."_cp);

TEST(TextoLinhasIgnoradas, NamesTheFirstTenLinesThenCountsTheRest) {
    const struct {
        std::vector<std::int64_t> linhas;
        std::string texto;
    } casos[] = {
        {{}, ""},
        {{10, 15}, "Linhas ignoradas: 10, 15" + kFimCurto},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         "Linhas ignoradas: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10" + kFimCurto},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 2000000},
         "Linhas ignoradas: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 e mais 2" + kFimCurto},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(TextoLinhasIgnoradas(caso.linhas), caso.texto) << caso.linhas.size();
}

TEST(TextoLinhasIgnoradas, AStoppedReadingIsSaidOnALineOfItsOwn) {
    const std::vector<std::int64_t> quatro = {4};
    EXPECT_EQ(AvisoLinhasIgnoradas({}), "");
    EXPECT_EQ(AvisoLinhasIgnoradas({quatro, 0}), "Linhas ignoradas: 4" + kFimCurto);
    EXPECT_EQ(AvisoLinhasIgnoradas({{}, 9}), kInterrompida);
    EXPECT_EQ(AvisoLinhasIgnoradas({quatro, 9}),
              "Linhas ignoradas: 4" + kFimCurto + "\r" + kInterrompida);
}

}  // namespace
}  // namespace quenvara
