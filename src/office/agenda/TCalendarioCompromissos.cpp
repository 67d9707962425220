#include "TCalendarioCompromissos.h"

#include "TCompromisso.h"

#include <common/Conversoes.h>
#include <common/Log.h>
#include <common/ModeloAno.h>

#include <data/TTransacao.h>

#include <platform/Cp1252.h>
#include <platform/GravacaoSegura.h>

#include <registry/BancoRegistro.h>
#include <registry/TContribuinte.h>

#include <QDate>
#include <QFile>
#include <QStringDecoder>
#include <QTime>

namespace {

const QString FIM = QStringLiteral("\r\n");
const QString SEP = QStringLiteral("\n\r");   // the questions' line separator

// The notes in the quoted-printable form the DESCRIPTION line declares: "=" and line breaks
// escaped, so the event keeps one line.
QString CodificarNotas(const QString& notas)
{
    QString saida;
    for (qsizetype i = 0; i < notas.size(); ++i) {
        const QChar c = notas.at(i);
        if (c == u'=') {
            saida += QStringLiteral("=3D");
        } else if (c == u'\r' || c == u'\n') {
            saida += QStringLiteral("=0D=0A");
            if (c == u'\r' && i + 1 < notas.size() && notas.at(i + 1) == u'\n')
                ++i;
        } else {
            saida += c;
        }
    }
    return saida;
}

bool Hex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

// "=XX" escapes back to the bytes of the file's encoding; any other "=" stays (older files
// wrote the notes raw).
QString DecodificarNotas(const QString& texto, bool utf8)
{
    QString saida;
    QByteArray bytes;
    auto despejar = [&] {
        if (!bytes.isEmpty())
            saida += utf8 ? QString::fromUtf8(bytes) : DecodificarCp1252(bytes);
        bytes.clear();
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto.at(i) == u'=' && i + 2 < texto.size() && Hex(texto.at(i + 1))
            && Hex(texto.at(i + 2))) {
            bytes.append(static_cast<char>(texto.mid(i + 1, 2).toInt(nullptr, 16)));
            i += 2;
            continue;
        }
        despejar();
        saida += texto.at(i);
    }
    despejar();
    return saida;
}

QString ValorDaLinha(const QString& linha)
{
    const qsizetype p = linha.indexOf(u':');
    return p < 0 ? QString() : linha.mid(p + 1);
}

QString Dma(const QString& amd8)
{
    return amd8.mid(6, 2) + u'/' + amd8.mid(4, 2) + u'/' + amd8.left(4);
}

QString Hms(const QString& h6)
{
    return h6.left(2) + u':' + h6.mid(2, 2) + u':' + h6.mid(4, 2);
}

}   // namespace

QString TCalendarioCompromissos::ArquivoPadrao()
{
    return DIR_P() + QStringLiteral("/Exportacao/Compromissos.ics");
}

Resultado<QByteArray> TCalendarioCompromissos::Montar(const QList<qint64>& ids,
                                                      bool comResponsavel, int* eventos)
{
    QString t = QStringLiteral("BEGIN:VCALENDAR") + FIM
                + QStringLiteral("PRODID:-//Merrin Oskand//Tarvel Fiscor Solo MIMEDIR//EN") + FIM
                + QStringLiteral("VERSION:1.0") + FIM;
    int n = 0;
    for (qint64 id : ids) {
        TCompromisso c;
        const auto lido = c.Ler(id);
        if (!lido)
            return Resultado<QByteArray>::Falha(lido.Erro());
        if (!lido.Valor())
            continue;
        const QDate d = QDate::fromString(c.Data, QStringLiteral("dd/MM/yyyy"));
        const QString dia = d.toString(QStringLiteral("yyyyMMdd")) + u'T';
        QString inicio = c.HoraInicio;
        QString termino = c.HoraTermino;
        inicio.remove(u':');
        termino.remove(u':');
        const QString local = c.LocalCompromisso.trimmed().isEmpty()
                                  ? QStringLiteral("Empresa Contabil")
                                  : c.LocalCompromisso;
        t += QStringLiteral("BEGIN:VEVENT") + FIM;
        t += QStringLiteral("DTSTART:") + dia + inicio + FIM;
        t += QStringLiteral("DTEND:") + dia + termino + FIM;
        t += QStringLiteral("LOCATION: ") + local + FIM;
        t += QStringLiteral("CATEGORIES: Tarvel Fiscor Solo") + FIM;
        t += QStringLiteral("DESCRIPTION;ENCODING=QUOTED-PRINTABLE:")
             + CodificarNotas(c.Observacoes) + FIM;
        t += QStringLiteral("SUMMARY: Reuniao para elaboracao do DIRPF ") + AnoExerA()
             + QStringLiteral(", com ") + c.CpfContrib + QStringLiteral(" - ") + c.ContribNome
             + FIM;
        if (comResponsavel)
            t += QStringLiteral("RESPONSAVEL: ") + c.RespNome + FIM;
        t += QStringLiteral("PRIORITY:3") + FIM;
        t += QStringLiteral("END:VEVENT") + FIM;
        ++n;
    }
    t += QStringLiteral("END:VCALENDAR") + FIM;
    if (eventos)
        *eventos = n;
    return CodificarCp1252(t);
}

Resultado<int> TCalendarioCompromissos::Exportar(const QList<qint64>& ids, const QString& arquivo,
                                                 bool comResponsavel)
{
    int n = 0;
    const auto texto = Montar(ids, comResponsavel, &n);
    if (!texto)
        return Resultado<int>::Falha(texto.Erro());
    const ResultadoSimples gravacao = GravarArquivoAtomico(arquivo, texto.Valor());
    if (!gravacao) {
        RegistrarLog(QStringLiteral("Agenda"), QStringLiteral("Exportar"), gravacao.Erro());
        return Resultado<int>::Falha(gravacao.Erro());
    }
    return n;
}

Resultado<QList<TImportICS>> TCalendarioCompromissos::Ler(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return Resultado<QList<TImportICS>>::Falha(
            QStringLiteral("Não foi possível ler o arquivo \"%1\": %2.")
                .arg(arquivo, f.errorString()));
    return LerTexto(f.readAll());
}

QList<TImportICS> TCalendarioCompromissos::LerTexto(const QByteArray& bytes)
{
    QString texto;
    bool utf8 = false;
    if (const auto bom = QStringConverter::encodingForData(bytes)) {
        QStringDecoder dec(*bom);
        texto = dec(bytes);
        utf8 = true;
        if (texto.startsWith(QChar(0xFEFF)))
            texto.remove(0, 1);
    } else {
        texto = DecodificarCp1252(bytes);
    }
    QStringList linhas = texto.split(u'\n');
    for (QString& l : linhas)
        if (l.endsWith(u'\r'))
            l.chop(1);

    QList<TImportICS> eventos;
    const QString marcaNotas = QStringLiteral("DESCRIPTION;ENCODING=QUOTED-PRINTABLE:");
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QString& l = linhas.at(i);
        if (l.contains(QStringLiteral("BEGIN:VEVENT"))) {
            eventos.append(TImportICS());
            continue;
        }
        if (eventos.isEmpty())
            continue;
        TImportICS& e = eventos.last();
        if (l.contains(QStringLiteral("DTSTART:"))) {
            const QString v = ValorDaLinha(l);
            const qsizetype t = v.indexOf(u'T');
            e.Data = t < 0 ? v : v.left(t);
            e.HrInicio = t < 0 ? QString() : v.mid(t + 1);
        } else if (l.contains(QStringLiteral("DTEND:"))) {
            const QString v = ValorDaLinha(l);
            const qsizetype t = v.indexOf(u'T');
            e.HrTermino = t < 0 ? QString() : v.mid(t + 1);
        } else if (l.contains(QStringLiteral("LOCATION:"))) {
            e.Local = ValorDaLinha(l).trimmed();
        } else if (l.contains(QStringLiteral("SUMMARY:"))) {
            const qsizetype p = l.indexOf(QStringLiteral("com"));
            const QString resto = p < 0 ? QString() : l.mid(p + 4);
            const qsizetype h = resto.indexOf(u'-');
            e.Cpf = (h < 0 ? resto : resto.left(h)).trimmed();
            e.Nome = h < 0 ? QString() : resto.mid(h + 1).trimmed();
        } else if (l.contains(QStringLiteral("RESPONSAVEL:"))) {
            e.Responsavel = ValorDaLinha(l).trimmed();
        } else if (l.contains(marcaNotas)) {
            QString v = ValorDaLinha(l);
            // A line ending in "=" continues on the next (soft break).
            while (v.endsWith(u'=') && i + 1 < linhas.size()) {
                v.chop(1);
                v += linhas.at(++i);
            }
            e.Observacao = DecodificarNotas(v, utf8).trimmed();
        }
    }
    return eventos;
}

Resultado<int> TCalendarioCompromissos::Importar(const QList<TImportICS>& eventos,
                                                 const Pergunta& perguntar)
{
    // Every event checked before anything is stored.
    QStringList erros;
    QList<QString> ids;
    for (int i = 0; i < eventos.size(); ++i) {
        const TImportICS& e = eventos.at(i);
        QStringList causas;
        TContribuinte contribuinte;
        const auto id =
            e.Cpf.isEmpty() ? Resultado<QString>(QString()) : contribuinte.PesquisarCpf(e.Cpf);
        if (!id)
            return Resultado<int>::Falha(id.Erro());
        if (id.Valor().isEmpty())
            causas << QStringLiteral("CPF \"%1\" não cadastrado").arg(e.Cpf);
        if (!QDate::fromString(e.Data.left(8), QStringLiteral("yyyyMMdd")).isValid())
            causas << QStringLiteral("data \"%1\" inválida").arg(e.Data);
        const QTime ini = QTime::fromString(e.HrInicio.left(6), QStringLiteral("HHmmss"));
        const QTime fim = QTime::fromString(e.HrTermino.left(6), QStringLiteral("HHmmss"));
        if (!ini.isValid() || !fim.isValid())
            causas << QStringLiteral("horário \"%1 - %2\" inválido").arg(e.HrInicio, e.HrTermino);
        if (!causas.isEmpty())
            erros << QStringLiteral("Compromisso %1: %2.")
                         .arg(i + 1)
                         .arg(causas.join(QStringLiteral(", ")));
        ids << id.Valor();
    }
    if (!erros.isEmpty()) {
        const QString msg =
            QStringLiteral("Ocorreu erro na execução do processo.\n") + erros.join(u'\n');
        RegistrarLog(QStringLiteral("Agenda"), QStringLiteral("Importar"), erros.join(u' '));
        return Resultado<int>::Falha(msg);
    }

    const auto banco = registro::ConexaoRegistro();
    if (!banco)
        return Resultado<int>::Falha(banco.Erro());
    TTransacao transacao(banco.Valor());
    if (!transacao.Inicio())
        return Resultado<int>::Falha(transacao.Inicio().Erro());
    int gravados = 0;
    auto falha = [](const QString& erro) {
        RegistrarLog(QStringLiteral("Agenda"), QStringLiteral("Importar"), erro);
        return Resultado<int>::Falha(QStringLiteral("Ocorreu erro na execução do processo.\n")
                                     + erro);
    };
    for (int i = 0; i < eventos.size(); ++i) {
        const TImportICS& e = eventos.at(i);
        const QString dataAmd = FormataDataAMD(e.Data.left(8));
        const QString ini = Hms(e.HrInicio.left(6));
        const QString fim = Hms(e.HrTermino.left(6));
        auto sobrepor = [&](TCompromisso& achado) {
            achado.Data = Dma(e.Data.left(8));
            achado.HoraInicio = ini;
            achado.HoraTermino = fim;
            achado.ContribId = ids.at(i);
            achado.RespNome = e.Responsavel;
            achado.LocalCompromisso = e.Local;
            achado.Observacoes = e.Observacao;
            return achado.AlterarEm(banco.Valor(), achado.Id.toLongLong());
        };

        TCompromisso achado;
        const auto porContribuinte =
            achado.PesquisaAgendaContribuinte(ids.at(i), dataAmd, ini, fim);
        if (!porContribuinte)
            return falha(porContribuinte.Erro());
        if (porContribuinte.Valor()) {
            const QString a = QStringLiteral("Já existe um compromisso para o contribuinte") + SEP
                              + achado.CpfContrib + QStringLiteral(" - ") + achado.ContribNome
                              + SEP + QStringLiteral("na data ") + Dma(e.Data.left(8))
                              + QStringLiteral(" das ") + ini + QStringLiteral(" as ") + fim
                              + QStringLiteral(" sendo:") + SEP
                              + QStringLiteral("Compromisso atual: ") + achado.LocalCompromisso
                              + QStringLiteral(" / ") + achado.RespNome + SEP
                              + QStringLiteral("Arquivo ICS: ") + e.Local + QStringLiteral(" / ")
                              + e.Responsavel + SEP + QStringLiteral("Deseja sobrepor o mesmo?");
            if (perguntar && perguntar(a)) {
                const ResultadoSimples r = sobrepor(achado);
                if (!r)
                    return falha(r.Erro());
                ++gravados;
            }
            continue;
        }
        TCompromisso doResponsavel;
        const auto porResponsavel =
            doResponsavel.PesquisaAgendaResponsavel(e.Responsavel, dataAmd, ini, fim);
        if (!porResponsavel)
            return falha(porResponsavel.Erro());
        if (porResponsavel.Valor()) {
            const QString b = QStringLiteral("Já existe um compromisso junto ao responsável") + SEP
                              + e.Responsavel + QStringLiteral(" na data ") + SEP
                              + Dma(e.Data.left(8)) + QStringLiteral(" das ") + ini
                              + QStringLiteral(" às ") + fim + QStringLiteral(".Sendo:") + SEP
                              + QStringLiteral("Compromisso atual: ") + doResponsavel.ContribNome
                              + QStringLiteral(" - ") + doResponsavel.CpfContrib
                              + QStringLiteral(" / ") + doResponsavel.LocalCompromisso + SEP
                              + QStringLiteral("Arquivo ICS: ") + e.Nome + QStringLiteral(" - ")
                              + e.Cpf + QStringLiteral(" / ") + e.Local + SEP
                              + QStringLiteral("Deseja sobrepor o mesmo?");
            if (perguntar && perguntar(b)) {
                const ResultadoSimples r = sobrepor(doResponsavel);
                if (!r)
                    return falha(r.Erro());
                ++gravados;
                continue;
            }
        }
        TCompromisso novo;
        novo.Data = Dma(e.Data.left(8));
        novo.HoraInicio = ini;
        novo.HoraTermino = fim;
        novo.ContribId = ids.at(i);
        novo.RespNome = e.Responsavel;
        novo.LocalCompromisso = e.Local;
        novo.Observacoes = e.Observacao;
        const auto r = novo.IncluirEm(banco.Valor());
        if (!r)
            return falha(r.Erro());
        ++gravados;
    }
    const ResultadoSimples c = transacao.Confirmar();
    if (!c)
        return falha(c.Erro());
    return gravados;
}
