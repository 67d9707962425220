#pragma once
// What identifies a simulation and how it is computed: taxpayer, year, name, file name, model,
// generation stamp and whether it started empty.

#include <common/Valor.h>

#include <QString>

#include <pugixml.hpp>

namespace simulacao {

class TParametrosSimulacao
{
public:
    // Reads the "parametrosSimulacao" element (the CPF without punctuation).
    void CarregarDados(const pugi::xml_node& no);
    // Stamps the generation date and time with the clock, then gives the element.
    QString RetornarXml();

    QString FCPF;
    QString FAnoBase;
    QString FDescricao;
    QString FArquivo;
    bool FTipoCompleta = true;
    Valor FQtdDepInfManualmente;
    QString FDataNascimento;
    QString FDataGeracaoArq;     // "dd/mm/yyyy"
    QString FHoraGeracaoArq;     // "hh:mm:ss"
    bool fAdvertencia = false;   // the pension contribution was cut to its limit (not stored)
    bool fInicializarZerada = false;
    Valor FOutrosValores;
    // The typed "k)" political donations and "l)" capital losses; a document saved before they
    // were kept has neither (`FValoresDigitados` false).
    Valor FDoacoesPartidos;
    Valor FPerdasCapital;
    bool FValoresDigitados = false;
};

}   // namespace simulacao
