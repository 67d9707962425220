#pragma once
// Our writer of the declaration file's canonical form: UTF-8, no white space between elements,
// attributes as name="value" with one blank before each, values escaped so that every text
// (line breaks and tabs included) reads back unchanged.

#include <QString>

#include <pugixml.hpp>

#include <string>

// The length (2 to 4) of the UTF-8 sequence that starts at p (its first byte 0x80 or above)
// when it encodes a character that XML allows; 0 when it is broken or encodes none (a surrogate,
// U+FFFE, U+FFFF, beyond U+10FFFF). The text must be zero-terminated.
int TamanhoUtf8Valido(const char* p);

class TEscritorXml
{
public:
    TEscritorXml();

    void Declaracao();              // <?xml version="1.0" encoding="UTF-8"?>
    void Abrir(const char* nome);   // <nome
    void Atributo(const char* nome, const QString& valor);
    // The same, for a name whose length is known (the tables keep it).
    void Atributo(const char* nome, std::size_t tamanhoNome, const QString& valor);
    void AtributoUtf8(const char* nome, const char* valor);
    void FecharVazio();              // />
    void FecharAbertura();           // >
    void Fechar(const char* nome);   // </nome>
    // A node kept as read (element, text or CDATA), with all it holds.
    void NoLido(pugi::xml_node no);

    // The first value that cannot be written (a control character or a broken UTF-16 pair),
    // with the element and attribute; empty when everything could be written.
    const QString& Erro() const { return FErro; }
    bool Ok() const { return FErro.isEmpty(); }

    const std::string& Texto() const { return FSaida; }
    std::string& Texto() { return FSaida; }

    // Only what the model holds: unknown attributes left out and fixed or trimmed ones written as
    // the model has them, not as read (to compare the data of two objects, not their files).
    void DefinirSoDados(bool soDados) { FSoDados = soDados; }
    bool SoDados() const { return FSoDados; }

private:
    void Escapar(const char16_t* p, qsizetype n, const char* atributo);
    void EscaparUtf8(const char* p, bool atributo, const char* nomeAtributo);
    void Falha(const char* atributo, const QString& motivo);

    std::string FSaida;
    std::string FElementoAtual;
    QString FErro;
    bool FSoDados = false;
};
