// The checks of one record. Each takes the value to test as the loader stored it and reports
// every fault as an error row through RegistraErro; none changes a value.
#pragma once

#include <string_view>

#include "base/ListaTextos.h"
#include "base/TabelaRegistros.h"
#include "validation/ContextoValidacao.h"

namespace quenvara {

// Country (codes 9, 1): the list entries and the value, trimmed and upper-cased, are compared.
void ValidaPais(ContextoValidacao& contexto, std::string_view valor);
// State code (codes 8, 2): a blank value gets code 8 and is then searched for all the same.
void ValidaUF(ContextoValidacao& contexto, std::string_view valor);
// Generation date (codes 10, 7) and invoice date (codes 26, 25): only the length is tested.
void ValidaDataGeracao(ContextoValidacao& contexto, std::string_view valor);
void ValidaDataNota(ContextoValidacao& contexto, std::string_view valor);
// Brand, kind, model, calibre (codes 11/3, 12/4, 13/5, 14/6): trimmed, letter case significant.
void ValidaMarca(ContextoValidacao& contexto, std::string_view valor);
void ValidaEspecie(ContextoValidacao& contexto, std::string_view valor);
void ValidaModelo(ContextoValidacao& contexto, std::string_view valor);
void ValidaCalibre(ContextoValidacao& contexto, std::string_view valor);
// A field that only has to be filled: a blank value gets `codigo`.
void ValidaObrigatorio(ContextoValidacao& contexto, std::string_view valor, int codigo);

// True when the country value, upper-cased, is exactly "BRASIL": the buyer's CNPJ/CPF is
// then checked.
bool CompradorNoBrasil(ContextoValidacao& contexto, std::string_view pais);

// Builds now what the list checks look up, list by list (the first lookups would build it
// otherwise): from the first list on, or from the last back. Two threads that check records
// prepare in opposite orders and so share the work, each waiting only for what the other is
// building.
void PreparaVerificacoes(const ListasReferencia& listas, bool doUltimo);

// Every check of the record in its order: the country value as mapped (before its final trim)
// and the other values from `valores`, the record's cells.
void ValidaRegistro(ContextoValidacao& contexto, const VistasRegistro& valores,
                    std::string_view pais);

}  // namespace quenvara
