#pragma once
// The office parameters as the old Geral.xml files keep them: for each parameter its column of
// ParametrosSistema, where the file keeps it and its values. One description for the current
// build's one-time import and for the 2019 program, which keeps the file as its own.

#include <QString>

#include <span>

class TParametros;

enum class ETipoParametro
{
    Texto,
    Inteiro,
    Numero,
    Data
};

// Fresh values that come from the year model, the clock or the install root.
inline constexpr const char* PARAMETRO_EXERCICIO = "@exercicio";
inline constexpr const char* PARAMETRO_ANOBASE = "@anobase";
inline constexpr const char* PARAMETRO_ENTREGA = "@entrega";
inline constexpr const char* PARAMETRO_AGORA = "@agora";
inline constexpr const char* PARAMETRO_LOGO = "@logo";
// The 2019 file's logo when it is created: the data folder followed by "/logo.jpg".
inline constexpr const char* PARAMETRO_LOGO_2019 = "@logo2019";

struct TCampoParametro
{
    // Column of ParametrosSistema; nullptr: none of its own (the field follows another one).
    const char* Coluna;
    // Element of the file; nullptr: an attribute of the root.
    const char* Elemento;
    // Attribute the import reads; nullptr: not read.
    const char* Atributo;
    // Value of a fresh row, and value when the imported file lacks the attribute.
    const char* Fresco;
    const char* Ausente;
    ETipoParametro Tipo;
    QString& (*Campo)(TParametros&);
    // The 2019 program's file: the attribute (nullptr: not in its file), its value when the file
    // is created, when it cannot be read, and the value written for an empty one (nullptr: as it
    // is).
    const char* Atributo2019;
    const char* Criado2019;
    const char* Ausente2019;
    const char* Vazio2019;
};

// Every parameter, the sections' attributes in the order the 2019 program writes them.
std::span<const TCampoParametro> CamposParametros();
