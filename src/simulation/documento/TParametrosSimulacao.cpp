// The parameters section of a simulation.
#include "TParametrosSimulacao.h"

#include "../NumeroGeral.h"

#include <common/Relogio.h>
#include <common/RotinasTexto.h>
#include <declaration/TEscritorXml.h>

namespace simulacao {

namespace {

QString Flag(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

}   // namespace

void TParametrosSimulacao::CarregarDados(const pugi::xml_node& no)
{
    FCPF = Extrai(Atributo(no, "cpf"));
    FAnoBase = Atributo(no, "anoBase");
    FDescricao = Atributo(no, "descricao");
    FArquivo = Atributo(no, "arquivo");
    FTipoCompleta = Atributo(no, "tipoCompleta") == QStringLiteral("true");
    FQtdDepInfManualmente = LerGeral(Atributo(no, "qtdDepInfManualmente"));
    FDataNascimento = Atributo(no, "dataNascimento");
    FDataGeracaoArq = Atributo(no, "dataGeracaoArq");
    FHoraGeracaoArq = Atributo(no, "horaGeracaoArq");
    fInicializarZerada = Atributo(no, "inicializarZerada") == QStringLiteral("true");
    FOutrosValores = LerGeral(Atributo(no, "outrosValores"));
    FValoresDigitados = !no.attribute("doacoesPartidos").empty();
    FDoacoesPartidos = LerGeral(Atributo(no, "doacoesPartidos"));
    FPerdasCapital = LerGeral(Atributo(no, "perdasCapital"));
}

QString TParametrosSimulacao::RetornarXml()
{
    const QDateTime agora = AgoraLocal();
    FDataGeracaoArq = agora.toString(QStringLiteral("dd/MM/yyyy"));
    FHoraGeracaoArq = agora.toString(QStringLiteral("HH:mm:ss"));
    TEscritorXml x;
    x.Abrir("parametrosSimulacao");
    x.Atributo("cpf", FCPF);
    x.Atributo("anoBase", FAnoBase);
    x.Atributo("descricao", FDescricao);
    x.Atributo("arquivo", FArquivo);
    x.Atributo("tipoCompleta", Flag(FTipoCompleta));
    x.Atributo("qtdDepInfManualmente", TextoGeral(FQtdDepInfManualmente));
    x.Atributo("dataNascimento", FDataNascimento);
    x.Atributo("dataGeracaoArq", FDataGeracaoArq);
    x.Atributo("horaGeracaoArq", FHoraGeracaoArq);
    x.Atributo("inicializarZerada", Flag(fInicializarZerada));
    x.Atributo("outrosValores", TextoGeral(FOutrosValores));
    x.Atributo("doacoesPartidos", TextoGeral(FDoacoesPartidos));
    x.Atributo("perdasCapital", TextoGeral(FPerdasCapital));
    x.FecharVazio();
    return x.Ok() ? QString::fromStdString(x.Texto()) : QString();
}

}   // namespace simulacao
