#include "base/ListaTextos.h"

#include <limits>
#include <new>

#include "base/Texto.h"

namespace quenvara {

namespace {

// True when `entrada`, upper-cased, equals `maiusculo` (which is upper case already).
bool IgualEmMaiusculas(std::string_view entrada, std::string_view maiusculo) {
    if (entrada.size() != maiusculo.size()) return false;
    for (std::size_t i = 0; i < entrada.size(); ++i) {
        if (MaiusculaCp1252(entrada[i]) != maiusculo[i]) return false;
    }
    return true;
}

// The text upper-cased into `espaco` when it fits, else into `longo`.
std::string_view ChaveMaiuscula(std::string_view texto, std::array<char, 64>& espaco,
                                std::string& longo) {
    char* destino = espaco.data();
    if (texto.size() > espaco.size()) {
        longo.resize(texto.size());
        destino = longo.data();
    }
    for (std::size_t i = 0; i < texto.size(); ++i)
        destino[i] = MaiusculaCp1252(texto[i]);
    return {destino, texto.size()};
}

}  // namespace

void ListaTextos::Adiciona(std::string entrada) {
    itens_.push_back(std::move(entrada));
    Invalida();
}

void ListaTextos::Define(std::vector<std::string> itens) {
    itens_ = std::move(itens);
    Invalida();
}

void ListaTextos::Invalida() {
    ++versao_;
    for (std::size_t forma = 0; forma < kFormas; ++forma) {
        indices_[forma].Limpa();
        construidos_[forma] = false;
    }
}

const IndiceTextos& ListaTextos::Constroi(Forma forma) const {
    IndiceTextos& indice = indices_[forma];
    if (itens_.size() >= IndiceTextos::kNenhuma) throw std::bad_alloc();
    indice.Prepara(itens_.size());
    std::array<char, 64> espaco;
    std::string longo;
    for (std::size_t i = 0; i < itens_.size(); ++i) {
        const std::string_view item = itens_[i];
        const auto posicao = static_cast<std::uint32_t>(i);
        // The first entry of each text stays; later equal ones add nothing.
        switch (forma) {
            case kMaiuscula: {
                const std::string_view chave = ChaveMaiuscula(item, espaco, longo);
                indice.Insere(HashBytes(chave), posicao,
                              [&](std::uint32_t p) { return IgualEmMaiusculas(itens_[p], chave); });
                break;
            }
            case kAparada: {
                const std::string_view chave = Apara(item);
                indice.Insere(HashBytes(chave), posicao,
                              [&](std::uint32_t p) { return Apara(itens_[p]) == chave; });
                break;
            }
            default: {
                const std::string_view chave = ChaveMaiuscula(Apara(item), espaco, longo);
                indice.Insere(HashBytes(chave), posicao, [&](std::uint32_t p) {
                    return IgualEmMaiusculas(Apara(itens_[p]), chave);
                });
                break;
            }
        }
    }
    construidos_[forma] = true;
    return indice;
}

std::int64_t ListaTextos::Busca(std::string_view texto) const {
    const IndiceTextos& indice = Indice(kMaiuscula);
    std::array<char, 64> espaco;
    std::string longo;
    const std::string_view chave = ChaveMaiuscula(texto, espaco, longo);
    const std::uint32_t posicao = indice.Busca(
        HashBytes(chave), [&](std::uint32_t p) { return IgualEmMaiusculas(itens_[p], chave); });
    return posicao == IndiceTextos::kNenhuma ? -1 : static_cast<std::int64_t>(posicao);
}

bool ListaTextos::ContemAparado(std::string_view valorAparado) const {
    return Indice(kAparada).Busca(HashBytes(valorAparado), [&](std::uint32_t p) {
        return Apara(itens_[p]) == valorAparado;
    }) != IndiceTextos::kNenhuma;
}

bool ListaTextos::ContemAparadoMaiusculo(std::string_view valorAparadoMaiusculo) const {
    return Indice(kAparadaMaiuscula).Busca(HashBytes(valorAparadoMaiusculo), [&](std::uint32_t p) {
        return IgualEmMaiusculas(Apara(itens_[p]), valorAparadoMaiusculo);
    }) != IndiceTextos::kNenhuma;
}

}  // namespace quenvara
