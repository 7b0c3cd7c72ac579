// Whole numbers, invoice dates and the load's gauge.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "validation/EhNumero.h"
#include "validation/NormalizaData.h"
#include "validation/PercentualCarga.h"

namespace quenvara {
namespace {

struct CasoNumero {
    std::string texto;
    bool numero;
};

void PrintTo(const CasoNumero& caso, std::ostream* saida) {
    *saida << testing::PrintToString(caso.texto);
}

class EhNumeroCasos : public ::testing::TestWithParam<CasoNumero> {};

TEST_P(EhNumeroCasos, Decides) {
    EXPECT_EQ(EhNumero(GetParam().texto), GetParam().numero) << '"' << GetParam().texto << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Textos, EhNumeroCasos,
    ::testing::Values(
        // Decimal limits.
        CasoNumero{"2147483647", true}, CasoNumero{"2147483648", false},
        CasoNumero{"-2147483648", true}, CasoNumero{"-2147483649", false},
        CasoNumero{"+2147483647", true}, CasoNumero{"99999999999999999999", false},
        CasoNumero{"000000000000002147483647", true}, CasoNumero{"0", true}, CasoNumero{"-0", true},
        CasoNumero{"08", true},
        // Hexadecimal forms fit in 32 bits.
        CasoNumero{"$FF", true}, CasoNumero{"xff", true}, CasoNumero{"X1a", true},
        CasoNumero{"0x7F", true}, CasoNumero{"0XFFFFFFFF", true}, CasoNumero{"$100000000", false},
        CasoNumero{"-$10", true}, CasoNumero{"$0000000001", true}, CasoNumero{"$", false},
        CasoNumero{"0x", false}, CasoNumero{"$G", false}, CasoNumero{"1A", false},
        CasoNumero{"h10", false},
        // Signs and blanks: spaces only in front, nothing after.
        CasoNumero{"   12", true}, CasoNumero{" -12", true}, CasoNumero{"12 ", false},
        CasoNumero{"- 12", false}, CasoNumero{"+-1", false}, CasoNumero{"\t12", false},
        CasoNumero{"", false}, CasoNumero{"   ", false}, CasoNumero{"+", false},
        CasoNumero{"-", false}, CasoNumero{"1.5", false}, CasoNumero{"1,5", false}));

struct CasoData {
    std::string texto;
    std::string normalizado;
};

void PrintTo(const CasoData& caso, std::ostream* saida) {
    *saida << testing::PrintToString(caso.texto);
}

class NormalizaDataCasos : public ::testing::TestWithParam<CasoData> {};

TEST_P(NormalizaDataCasos, Normalises) {
    EXPECT_EQ(NormalizaData(GetParam().texto), GetParam().normalizado);
}

INSTANTIATE_TEST_SUITE_P(
    Datas, NormalizaDataCasos,
    ::testing::Values(CasoData{"5/3/08", "05/03/2008"}, CasoData{"5/3/15", "05/03/2015"},
                      // Two-digit years: 00 to 68 in this century, 69 to 99 in the last.
                      CasoData{"5/3/24", "05/03/2024"}, CasoData{"5/3/68", "05/03/2068"},
                      CasoData{"5/3/69", "05/03/1969"}, CasoData{"5/3/99", "05/03/1999"},
                      CasoData{"5/3/00", "05/03/2000"}, CasoData{"5/3/2008", "05/03/2008"},
                      CasoData{"5/3/8", "05/03/8"}, CasoData{"123/4/56", "123/04/2056"},
                      CasoData{"15/03/2008", "15/03/2008"}, CasoData{"1/2/3/4", "1/2/3/4"},
                      // Not a date: unchanged.
                      CasoData{"5-3-08", "5-3-08"}, CasoData{"/3/08", "/3/08"},
                      CasoData{"5/x/08", "5/x/08"}, CasoData{"5/3", "5/3"},
                      CasoData{"5/3/", "5/3/"}, CasoData{"5/3/ab", "5/3/ab"}, CasoData{"", ""},
                      // Two-character years that are numbers but not two digits never make a date.
                      CasoData{"5/3/ 8", "5/3/ 8"}, CasoData{"5/3/-1", "5/3/-1"},
                      CasoData{"5/3/$F", "5/3/$F"},
                      // Day and month may be any numbers EhNumero accepts.
                      CasoData{"$A/ 3/2008", "$A/ 3/2008"}, CasoData{"1/ 3/08", "01/ 3/2008"}));

// The loader skips NormalizaData for the dates it recognises as already normalised: only for
// texts that NormalizaData gives back unchanged.
TEST(DataJaNormalizada, RecognisesOnlyWhatNormalizaDataLeavesAlone) {
    for (const char* data : {"15/03/2008", "00/00/0000", "99/99/9999"}) {
        EXPECT_TRUE(DataJaNormalizada(data)) << data;
        EXPECT_EQ(NormalizaData(data), data);
    }
    for (const char* texto : {"5/3/2008", "15-03-2008", "15/03/08", "15/03/200a", " 15/03/200",
                              "15/03/20088", "15/3/20088", "1a/03/2008", "", "15/03/2008 "}) {
        EXPECT_FALSE(DataJaNormalizada(texto)) << texto;
    }
}

TEST(PercentualCarga, IsTheShareOfBytesReadClamped) {
    EXPECT_EQ(PercentualCarga(0, 1000), 0);
    EXPECT_EQ(PercentualCarga(999, 1000), 99);
    EXPECT_EQ(PercentualCarga(1000, 1000), 100);
    EXPECT_EQ(PercentualCarga(5000, 1000), 100);  // the file grew since its size was taken
    EXPECT_EQ(PercentualCarga(10, 0), 0);
    EXPECT_EQ(PercentualCarga(10, -5), 0);
    // Large files: no overflow anywhere.
    const std::int64_t tresGiB = std::int64_t{3} << 30;
    EXPECT_EQ(PercentualCarga(tresGiB / 2, tresGiB), 50);
    EXPECT_EQ(PercentualCarga(tresGiB - 1, tresGiB), 99);
    const std::int64_t enorme = std::int64_t{1} << 62;
    EXPECT_EQ(PercentualCarga(enorme / 4, enorme), 25);
}

}  // namespace
}  // namespace quenvara
