/*
 * Checks the text helpers on byte strings in code page 1252, which the _cp literals make out of
 * UTF-8 source text: trimming, upper case, two ways of comparing without case, and conversion to
 * and from UTF-8.
 */
#include <gtest/gtest.h>

#include "base/Texto.h"

namespace quenvara {
namespace {

TEST(Texto, LiteralIsConvertedToCp1252) {
    EXPECT_EQ("Não"_cp, std::string_view("N\xE3o"));
    EXPECT_EQ("Versão €"_cp, std::string_view("Vers\xE3o \x80"));
    EXPECT_EQ("\r\n"_cp, std::string_view("\r\n"));
}

TEST(Texto, TrimRemovesCodesZeroTo32OnlyAtTheEnds) {
    // The length 11 is given because the literal holds a code 0, at which a view built from the
    // pointer alone would end.
    EXPECT_EQ(Apara(std::string_view(" \t\x01\0ab c\r\n\x20", 11)), "ab c");
    EXPECT_EQ(Apara("\xA0x\xA0"), "\xA0x\xA0");  // the no-break space stays
    EXPECT_EQ(Apara("   "), "");
    EXPECT_TRUE(EhVazioAparado("\t \t"));
    EXPECT_FALSE(EhVazioAparado("\t.\t"));
}

TEST(Texto, UpperCaseTurnsAccentedLettersAndKeepsTheRest) {
    EXPECT_EQ(EmMaiusculas("brasil"), "BRASIL");
    EXPECT_EQ(EmMaiusculas("ação é ú"_cp), "AÇÃO É Ú"_cp);
    EXPECT_EQ(EmMaiusculas("šœžÿ"_cp), "ŠŒŽŸ"_cp);
    // The sign ÷ sits among the accented small letters of the code page, so a plain shift by 32
    // would turn it into ×.
    EXPECT_EQ(EmMaiusculas("ßµ÷1;"_cp), "ßµ÷1;"_cp);
}

TEST(Texto, CaseIgnoringEqualityKeepsAccents) {
    EXPECT_TRUE(IguaisIgnorandoCaixa("alemanha", "ALEMANHA"));
    EXPECT_TRUE(IguaisIgnorandoCaixa("peru", "PERU"));
    EXPECT_FALSE(IguaisIgnorandoCaixa("PERU", "PERÚ"_cp));
    EXPECT_FALSE(IguaisIgnorandoCaixa("ALEMANHA", "ALEMANHA "));
}

TEST(Texto, ArchiveFoldingTouchesOnlyAToZ) {
    EXPECT_TRUE(IguaisDobrandoAZ("UF.txt", "Uf.TXT"));
    EXPECT_FALSE(IguaisDobrandoAZ("Í"_cp, "í"_cp));
    EXPECT_FALSE(IguaisDobrandoAZ("Ç"_cp, "ç"_cp));
}

TEST(Texto, Cp1252RoundTripsThroughUtf8) {
    std::string todos;
    for (int b = 0; b < 256; ++b)
        todos.push_back(static_cast<char>(b));
    EXPECT_EQ(Utf8ParaCp1252(Cp1252ParaUtf8(todos)), todos);
    EXPECT_EQ(Cp1252ParaUtf8("\x80\x81\x9D\xE7"), "\u20AC\u0081\u009D\u00E7");
    EXPECT_EQ(Utf8ParaCp1252("\u4E2D\xFF"), "??");
}

}  // namespace
}  // namespace quenvara
