#pragma once
// A stand-in of other programs' windows: a list of titled windows, the one in front, and every
// key sent with the window it went to. A hook runs before every key (a test steals the front
// there) and after every Enter (the tax program "writes" its declaration file there).

#include <platform/JanelasExternas.h>

#include <QList>
#include <QMap>
#include <QString>

#include <functional>

class TJanelasFalsas final : public IJanelasExternas
{
public:
    struct Tecla
    {
        QString Texto;   // "Ctrl+T", "Enter" or the character
        Janela Destino = 0;
    };

    bool Disponivel() const override { return FDisponivel; }
    QStringList Titulos() const override { return FTitulos.values(); }
    Janela Procurar(const QString& titulo) const override { return FTitulos.key(titulo, 0); }
    void Minimizar(Janela) override {}
    void MostrarMaximizada(Janela j) override { Frente = j; }
    bool EmPrimeiroPlano(Janela j) const override { return j != 0 && Frente == j; }
    bool CtrlTecla(QChar t) override { return Registrar(QStringLiteral("Ctrl+") + t, Frente); }
    bool Caractere(Janela j, char32_t c) override
    {
        return Registrar(QString::fromUcs4(&c, 1), j);
    }
    bool Enter(Janela j) override
    {
        const bool ok = Registrar(QStringLiteral("Enter"), j);
        if (++FEnters % 4 == 0 && AoTerminar)
            AoTerminar();
        return ok;
    }

    Janela Abrir(const QString& titulo)
    {
        const Janela j = ++FProxima;
        FTitulos.insert(j, titulo);
        return j;
    }
    QString TextoPara(Janela j) const
    {
        QString t;
        for (const Tecla& k : Teclas)
            if (k.Destino == j && k.Texto.size() == 1)
                t += k.Texto;
        return t;
    }
    int Contar(const QString& texto) const
    {
        int n = 0;
        for (const Tecla& k : Teclas)
            n += k.Texto == texto;
        return n;
    }

    bool FDisponivel = true;
    Janela Frente = 0;
    QList<Tecla> Teclas;
    std::function<void()> AntesDeTecla;
    std::function<void()> AoTerminar;

private:
    bool Registrar(const QString& texto, Janela destino)
    {
        if (AntesDeTecla)
            AntesDeTecla();
        Teclas.append({texto, destino});
        return true;
    }

    QMap<Janela, QString> FTitulos;
    Janela FProxima = 100;
    int FEnters = 0;
};
