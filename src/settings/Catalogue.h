#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

// The interface texts of one window: a UTF-8 tab-separated table with the
// columns "key design FRA ANG ESP SER ALB VIE", embedded as a resource
// ":/intl/<window>.tsv". A cell "-" leaves the control as it is; "%1", "%2"
// stand for computed parts; "\n" in a cell is a line break; lines starting
// with "#" are comments.
class Catalogue {
public:
    // The catalogue of a window, read once and kept. An unknown window gives an
    // empty catalogue (and a warning), never a crash.
    static const Catalogue& de(const QString& fenetre);
    static Catalogue depuisTexte(const QString& tsv, const QString& nom = QString());

    bool contient(const QString& cle) const { return lignes_.contains(cle); }
    QStringList cles() const { return ordre_; }
    QString design(const QString& cle, const QStringList& arguments = {}) const;

    // What the language's branch sets; nothing for "LA2", an unknown code, a
    // "-" cell or an unknown key.
    std::optional<QString> texteLangue(const QString& cle, const QString& codeLangue,
                                       const QStringList& arguments = {}) const;

    // The text a control shows once the window has applied its language: the
    // language's text, else the design text.
    QString texte(const QString& cle, const QString& codeLangue, const QStringList& arguments = {}) const;

    static QString remplir(QString modele, const QStringList& arguments);

private:
    QString nom_;
    QStringList ordre_;
    QHash<QString, QStringList> lignes_; // design, FRA, ANG, ESP, SER, ALB, VIE
};
