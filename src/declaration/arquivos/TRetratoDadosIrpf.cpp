// What one pass over the taxpayers sees of a tax program's data folder.

#include "TRetratoDadosIrpf.h"

#include <platform/CaminhoArquivo.h>

#include <QFileInfo>

std::shared_ptr<const TRetratoDadosIrpf> TRetratoDadosIrpf::Ler(const QString& ano,
                                                                const QString& pastaPrograma)
{
    auto r = std::make_shared<TRetratoDadosIrpf>();
    r->FAno = ano.trimmed();
    r->FPastaPrograma = pastaPrograma;
    if (pastaPrograma.trimmed().isEmpty())
        return r;
    r->FPastaDados = TIndiceDeclaracoes::PastaDados(pastaPrograma);
    if (!QFileInfo(r->FPastaDados).isDir()) {
        r->FPastaDados.clear();
        r->FErroIndice = QStringLiteral("A pasta de dados do programa do IRPF em %1 não existe.")
                             .arg(pastaPrograma);
        return r;
    }
    const QStringList nomes = ListarPasta(r->FPastaDados);
    r->FNomes = QSet<QString>(nomes.cbegin(), nomes.cend());
    r->FEntradas.reserve(nomes.size());
    // Sorted names, inserted from the last: of names equal but for their letters, the first
    // stays, as a path resolved on disk finds it.
    for (auto it = nomes.crbegin(); it != nomes.crend(); ++it)
        r->FEntradas.insert(it->toLower(), *it);
    const QString indice = r->Entrada(QStringLiteral("idDeclaracoes.xml"));
    auto lido = TIndiceDeclaracoes::LerArquivo(
        indice.isEmpty() ? QString() : r->FPastaDados + QLatin1Char('/') + indice);
    if (lido) {
        lido.Valor().DefinirPastas(pastaPrograma, r->FPastaDados);
        r->FIndice = std::move(lido.Valor());
    } else {
        r->FErroIndice = lido.Erro();
    }
    return r;
}

QString TRetratoDadosIrpf::Entrada(const QString& nome) const
{
    // An exact name wins over one in other letters.
    if (FNomes.contains(nome))
        return nome;
    const auto it = FEntradas.constFind(nome.toLower());
    return it == FEntradas.cend() ? QString() : it.value();
}

QString TRetratoDadosIrpf::ArquivoDeclaracao(const QString& cpf) const
{
    const QString digitos = TIndiceDeclaracoes::CpfValido(cpf);
    if (digitos.isEmpty() || FPastaDados.isEmpty())
        return {};
    const QString pasta = Entrada(digitos);
    if (pasta.isEmpty())
        return {};
    const QString caminho = FPastaDados + QLatin1Char('/') + pasta;
    const QString nomeUsual = digitos + QStringLiteral("-0000000000.xml");
    const QString direto = caminho + QLatin1Char('/') + nomeUsual;
    if (QFileInfo(direto).isFile())
        return direto;
    const QString usual = ResolverCaminho(direto);
    if (QFileInfo(usual).isFile())
        return usual;
    if (!QFileInfo(caminho).isDir() || !FIndice)
        return {};
    const QString recibo = FIndice->NumeroRecibo(digitos);
    if (recibo.isEmpty())
        return {};
    const QString transmitida = ResolverCaminho(
        JuntarCaminho({caminho, digitos + QLatin1Char('-') + recibo + QStringLiteral(".xml")}));
    return QFileInfo(transmitida).isFile() ? transmitida : QString();
}
