/*
 * Keeps the entries in a vector and answers lookups from three derived containers that are built
 * on first need. Each change goes through Invalida, which empties them; the next search calls
 * Constroi, which fills them in one pass. The containers are mutable, so a const search can write
 * to the object.
 */
#include "app/ListaTextos.h"

#include "app/Texto.h"

namespace quenvara {

void ListaTextos::Adiciona(std::string entrada) {
    itens_.push_back(std::move(entrada));
    Invalida();
}

void ListaTextos::Define(std::vector<std::string> itens) {
    itens_ = std::move(itens);
    Invalida();
}

// The version goes up even when the new entries equal the old ones.
void ListaTextos::Invalida() {
    ++versao_;
    construido_ = false;
    primeiraMaiuscula_.clear();
    aparados_.clear();
    aparadosMaiusculos_.clear();
}

void ListaTextos::Constroi() const {
    if (construido_) return;
    primeiraMaiuscula_.reserve(itens_.size());
    aparados_.reserve(itens_.size());
    aparadosMaiusculos_.reserve(itens_.size());
    for (std::size_t i = 0; i < itens_.size(); ++i) {
        const std::string& item = itens_[i];
        // try_emplace leaves an existing key alone, so the first position wins: "Ab", "AB" gives
        // "AB" at 0.
        primeiraMaiuscula_.try_emplace(EmMaiusculas(item), static_cast<std::int64_t>(i));
        const std::string_view aparado = Apara(item);
        aparados_.emplace(aparado);
        aparadosMaiusculos_.insert(EmMaiusculas(aparado));
    }
    construido_ = true;
}

std::int64_t ListaTextos::Busca(std::string_view texto) const {
    Constroi();
    const auto achado = primeiraMaiuscula_.find(EmMaiusculas(texto));
    return achado == primeiraMaiuscula_.end() ? -1 : achado->second;
}

bool ListaTextos::ContemAparado(std::string_view valorAparado) const {
    Constroi();
    return aparados_.find(valorAparado) != aparados_.end();
}

bool ListaTextos::ContemAparadoMaiusculo(std::string_view valorAparadoMaiusculo) const {
    Constroi();
    return aparadosMaiusculos_.find(valorAparadoMaiusculo) != aparadosMaiusculos_.end();
}

}  // namespace quenvara
