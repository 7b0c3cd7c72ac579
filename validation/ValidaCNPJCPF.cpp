#include "validation/ValidaCNPJCPF.h"

#include <algorithm>
#include <array>

#include "base/CodigosErro.h"
#include "base/Texto.h"

namespace quenvara {

namespace {

// A check digit: 11 minus the remainder of the sum by 11, or 0 when the remainder is 0 or 1.
int DigitoVerificador(int soma) {
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

// Whether the last two of `digitos` are the check digits of the first N, given the weights of
// the first sum and of the second.
template <std::size_t N>
bool DigitosConferem(const std::array<int, N + 2>& digitos, const std::array<int, N>& pesos1,
                     const std::array<int, N>& pesos2) {
    int soma1 = 0;
    int soma2 = 0;
    for (std::size_t i = 0; i < N; ++i) {
        soma1 += digitos[i] * pesos1[i];
        soma2 += digitos[i] * pesos2[i];
    }
    const int dv1 = DigitoVerificador(soma1);
    // The second sum takes the computed first check digit, not the one written.
    const int dv2 = DigitoVerificador(soma2 + 2 * dv1);
    return digitos[N] == dv1 && digitos[N + 1] == dv2;
}

}  // namespace

bool CNPJCPFCorreto(std::string_view valor) {
    std::array<int, 14> digitos{};
    std::size_t n = 0;
    for (char c : valor) {
        if (c < '0' || c > '9') continue;
        if (n == digitos.size()) return false;  // more than a CNPJ holds
        digitos[n++] = c - '0';
    }
    if (n == 14) {
        return DigitosConferem<12>(digitos, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2},
                                   {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3});
    }
    if (n == 11) {
        std::array<int, 11> cpf{};
        std::copy_n(digitos.begin(), 11, cpf.begin());
        return DigitosConferem<9>(cpf, {10, 9, 8, 7, 6, 5, 4, 3, 2}, {11, 10, 9, 8, 7, 6, 5, 4, 3});
    }
    return false;
}

void ValidaCNPJCPF(ContextoValidacao& contexto, std::string_view valor) {
    if (EhVazioAparado(valor)) RegistraErro(contexto, kErroCnpjCpfObrigatorio, valor);
    if (!CNPJCPFCorreto(valor)) RegistraErro(contexto, kErroCnpjCpfIncorreto, valor);
}

}  // namespace quenvara
