// The checks of one record. Each takes the value to test as the loader stored it and reports
// every fault as an error row through RegistraErro; none changes a value.
#pragma once

#include <string>
#include <string_view>

#include "app/DadosSistema.h"
#include "app/TabelaRegistros.h"

namespace quenvara {

// What the checks act on: the shared data (error table, lists, counters) and the cells of the
// record being checked, not yet in the record table.
struct ContextoValidacao {
    DadosSistema& dados;
    CelulasRegistro& celulas;
    std::string rascunho;  // reused for upper-casing, so a check allocates nothing
};

// Writes an error row for the current record (QtdRegistros), marks the record "Não" and adds
// one to TotalErros. `valor` is quoted by the messages that show the value.
void RegistraErro(ContextoValidacao& contexto, int codigo, std::string_view valor);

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

// Every check of the record in its order: the country value as mapped (before its final trim)
// and the other values from `valores`, the record's cells.
void ValidaRegistro(ContextoValidacao& contexto, const VistasRegistro& valores,
                    std::string_view pais);
// The same with the values from the context's cells.
void ValidaRegistro(ContextoValidacao& contexto, std::string_view pais);

}  // namespace quenvara
