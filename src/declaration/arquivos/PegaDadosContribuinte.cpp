// Reads the contributor data of a taxpayer's current declaration.

#include "PegaDadosContribuinte.h"

#include "LocalizacaoIrpf.h"

#include <declaration/TDeclaracao.h>
#include <declaration/cadastro/TDadosContribuinte.h>

#include <common/Log.h>

#include <QDir>
#include <QFileInfo>

// Finds the taxpayer's declaration file through BuscaDiretorioXML, loads it into a local
// TDeclaracao and copies out six contact fields as the result. A missing file is a success with
// empty fields, while a file that fails to load is logged and returned as a failure, so callers
// can tell the two apart.
Resultado<TRetornosContribuinte> PegaDadosContribuinte(const TAnoTrabalho& trabalho,
                                                       const QString& cpf)
{
    TRetornosContribuinte r;
    const QString arquivo = BuscaDiretorioXML(trabalho, trabalho.Exercicio, cpf, false);
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile())
        return r;
    TDeclaracao declaracao(QString{});
    declaracao.LimparDados();
    // Zero means loaded. The error text is taken from the same object, so it has to be read before
    // declaracao goes out of scope.
    if (declaracao.CarregarXml(arquivo) != 0) {
        const QString erro = QStringLiteral("A declaração %1 não pôde ser lida: %2")
                                 .arg(QDir::toNativeSeparators(arquivo), declaracao.ErroCarga());
        RegistrarLog(QStringLiteral("unRotinasComuns"), QStringLiteral("PegaDadosContribuinte"),
                     QStringLiteral("Erro : ") + erro);
        return Resultado<TRetornosContribuinte>::Falha(erro);
    }
    const TDadosContribuinte& d = declaracao.DadosContribuinte();
    r.DataNascimento = d.DataNascimento();
    r.Email = d.Email();
    r.Telefone = d.Telefone();
    r.Celular = d.Celular();
    r.dddTelefone = d.DDD();
    r.dddCelular = d.DDDCelular();
    return r;
}
