#include "validation/ValidaCNPJCPF.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "base/CodigosErro.h"
#include "base/Texto.h"

namespace quenvara {

namespace {

constexpr std::array<int, 9> kPesosCpf1{10, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr std::array<int, 9> kPesosCpf2{11, 10, 9, 8, 7, 6, 5, 4, 3};
constexpr std::array<int, 12> kPesosCnpj1{5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr std::array<int, 12> kPesosCnpj2{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3};

// The characters a CPF or CNPJ can hold: a number of the longest kind, 14.
using Valores = std::array<int, 14>;

// A check digit: 11 minus the remainder of the sum by 11, or 0 when the remainder is 0 or 1.
int DigitoVerificador(int soma) {
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

// Whether values N and N + 1 of `valores` are the check digits of the first N, given the
// weights of the first sum and of the second.
template <std::size_t N>
bool DigitosConferem(const Valores& valores, const std::array<int, N>& pesos1,
                     const std::array<int, N>& pesos2) {
    int soma1 = 0;
    int soma2 = 0;
    for (std::size_t i = 0; i < N; ++i) {
        soma1 += valores[i] * pesos1[i];
        soma2 += valores[i] * pesos2[i];
    }
    const int dv1 = DigitoVerificador(soma1);
    // The second sum takes the computed first check digit, not the one written.
    const int dv2 = DigitoVerificador(soma2 + 2 * dv1);
    return valores[N] == dv1 && valores[N + 1] == dv2;
}

// Whether the first `n` digits are one digit repeated: a placeholder typed for an unknown
// buyer (00000000000, 11111111111), whose check digits may well come out right; never a real
// number.
bool UmSoDigito(const Valores& digitos, std::size_t n) {
    return std::all_of(digitos.begin() + 1, digitos.begin() + static_cast<std::ptrdiff_t>(n),
                       [&](int d) { return d == digitos[0]; });
}

// A CPF (11 digits) or a numeric CNPJ (14) with its check digits, not one digit repeated.
bool NumeroCorreto(const Valores& digitos, std::size_t n) {
    if (n == 14)
        return DigitosConferem(digitos, kPesosCnpj1, kPesosCnpj2) && !UmSoDigito(digitos, n);
    if (n == 11) return DigitosConferem(digitos, kPesosCpf1, kPesosCpf2) && !UmSoDigito(digitos, n);
    return false;
}

}  // namespace

bool CNPJCPFCorreto(std::string_view valor) {
    Valores digitos{};     // the digits, for the numeric forms
    Valores caracteres{};  // the digits and capital letters, for an alphanumeric CNPJ
    std::size_t n = 0;
    std::size_t m = 0;  // counted on past 14: then there is no alphanumeric CNPJ
    bool letra = false;
    for (const char c : valor) {
        if (c >= '0' && c <= '9') {
            if (n == digitos.size()) return false;  // more digits than either form holds
            digitos[n++] = c - '0';
        } else if (c >= 'A' && c <= 'Z') {
            letra = true;
        } else {
            continue;
        }
        if (m < caracteres.size()) caracteres[m] = c - '0';
        ++m;
    }
    if (NumeroCorreto(digitos, n)) return true;
    // With 14 characters and digits in the last two places, a letter is among the first 12.
    return letra && m == caracteres.size() && caracteres[12] <= 9 && caracteres[13] <= 9 &&
           DigitosConferem(caracteres, kPesosCnpj1, kPesosCnpj2);
}

void ValidaCNPJCPF(ContextoValidacao& contexto, std::string_view valor) {
    if (EhVazioAparado(valor)) RegistraErro(contexto, kErroCnpjCpfObrigatorio, valor);
    if (!CNPJCPFCorreto(valor)) RegistraErro(contexto, kErroCnpjCpfIncorreto, valor);
}

}  // namespace quenvara
