#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class ListeDeclaree;
class QTabWidget;
class QWidget;

// What a list window shows beside its list (the detail pane of the active
// row's record, and the tabs of that record's own records) read again when
// the user looks at it again after a read that failed there: the record's
// row, already active, clicked (the list shows nothing again for a row it
// already stands on); the header of the current tab clicked; the empty grid
// of a tab clicked; another tab shown. The list itself first when the server
// never let it be read; then the record, when its own read failed and its
// pane stands blank for it; else the tabs on screen that their last read
// left empty. What was read stays as it is. While the server is still away
// each such click says so once, as the read it runs does.
class RelectureDetail : public QObject {
    Q_OBJECT
public:
    // `relireFiche` shows the record of the active row again, as a row
    // clicked does (the window's UpdateData(0)).
    RelectureDetail(ListeDeclaree* liste, std::function<void()> relireFiche, QObject* parent);

    // The record of key `cle` could not be read, and the pane stands blank
    // for it; 0 once a record is read, or none is asked.
    void setFicheIllisible(int cle) { ficheIllisible_ = cle; }
    int ficheIllisible() const { return ficheIllisible_; }
    // The tabs beside the list: the header of the current one clicked reads
    // again, any tab shown brings back a pane left blank.
    void suivreOnglets(QTabWidget* onglets);
    // A page that reads its own rows: a click released in `zone` (its grid)
    // reads again; `echouee` tells that its last read failed, `relire` reads
    // it again when it did.
    void suivrePage(QWidget* page, QWidget* zone, std::function<bool()> echouee,
                    std::function<void()> relire);

    // Reads again whatever the user looks at that its last read left unread.
    void relire();
    // The pane left blank for the record of the active row is read again;
    // false when there is none (another row is active since: the list shows
    // it itself).
    bool relireFiche();

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    struct Page {
        QWidget* page;
        QWidget* zone;
        std::function<bool()> echouee;
        std::function<void()> relire;
    };
    // Whether a click on the active row has anything to read.
    bool aRelire() const;

    // Guarded: the window takes down its list and tabs before this object,
    // and their widgets are still heard of while they go.
    QPointer<ListeDeclaree> liste_;
    std::function<void()> relireFiche_;
    QPointer<QTabWidget> onglets_;
    QList<Page> pages_;
    int ficheIllisible_ = 0;
    // A press on the active row while something is unread: its click reads it.
    bool relireAuClic_ = false;
    // A press on the header of the tab already current: its release reads
    // again (a press on another tab switches, which reads).
    bool enteteCourantPresse_ = false;
};
