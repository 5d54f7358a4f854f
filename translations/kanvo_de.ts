<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>CRunKanvoDlg</name>
    <message>
        <source>The application that answers the picture&apos;s input</source>
        <translation>Die Anwendung, die auf Eingaben im Bild antwortet</translation>
    </message>
    <message>
        <source>Loads bitmaps for the picture</source>
        <translation>Lädt Bitmaps für das Bild</translation>
    </message>
    <message>
        <source>What the Result list shows: words, colours, images</source>
        <translation>Was die Liste „Result“ zeigt: Wörter, Farben, Bilder</translation>
    </message>
    <message>
        <source>The response lines of the last pass</source>
        <translation>Die Antwortzeilen des letzten Durchlaufs</translation>
    </message>
    <message>
        <source>Requests to the engine; Enter applies them, Ctrl+Up and Ctrl+Down bring back earlier ones</source>
        <translation>Anfragen an die Engine; Eingabe wendet sie an, Strg+Hoch und Strg+Runter holen frühere zurück</translation>
    </message>
    <message>
        <source>Sends the requests to the engine</source>
        <translation>Schickt die Anfragen an die Engine</translation>
    </message>
    <message>
        <source>Empties the request text</source>
        <translation>Leert den Anfragetext</translation>
    </message>
    <message>
        <source>The results of the last pass, or the words shown</source>
        <translation>Die Ergebnisse des letzten Durchlaufs oder die gezeigten Wörter</translation>
    </message>
    <message>
        <source>The picture&apos;s sub-pictures</source>
        <translation>Die Teilbilder des Bildes</translation>
    </message>
    <message>
        <source>Lists the selected sub-picture&apos;s settings in the Result list</source>
        <translation>Zeigt die Einstellungen des gewählten Teilbildes in der Liste „Result“</translation>
    </message>
    <message>
        <source>Erases the selected sub-picture</source>
        <translation>Löscht das gewählte Teilbild</translation>
    </message>
    <message>
        <source>Opens the Client Manager&apos;s help</source>
        <translation>Öffnet die Hilfe des Client Managers</translation>
    </message>
    <message>
        <source>Closes the Client Manager</source>
        <translation>Schließt den Client Manager</translation>
    </message>
</context>
<context>
    <name>CanvasMenus</name>
    <message>
        <source>&amp;Canvas</source>
        <translation>&amp;Zeichenfläche</translation>
    </message>
    <message>
        <source>Client Manager</source>
        <translation>Client Manager</translation>
    </message>
    <message>
        <source>Request history</source>
        <translation>Anfragenverlauf</translation>
    </message>
    <message>
        <source>Record events</source>
        <translation>Ereignisse aufzeichnen</translation>
    </message>
    <message>
        <source>Export picture</source>
        <translation>Bild exportieren</translation>
    </message>
    <message>
        <source>Reload modules</source>
        <translation>Module neu laden</translation>
    </message>
    <message>
        <source>Interrupt Python code</source>
        <translation>Python-Code unterbrechen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Fit picture</source>
        <translation>Bild einpassen</translation>
    </message>
    <message>
        <source>Reset view</source>
        <translation>Ansicht zurücksetzen</translation>
    </message>
    <message>
        <source>Pan left</source>
        <translation>Nach links schieben</translation>
    </message>
    <message>
        <source>Pan right</source>
        <translation>Nach rechts schieben</translation>
    </message>
    <message>
        <source>Pan up</source>
        <translation>Nach oben schieben</translation>
    </message>
    <message>
        <source>Pan down</source>
        <translation>Nach unten schieben</translation>
    </message>
    <message>
        <source>Session log</source>
        <translation>Sitzungsprotokoll</translation>
    </message>
    <message>
        <source>Stop recording</source>
        <translation>Aufzeichnung beenden</translation>
    </message>
    <message>
        <source>Open script</source>
        <translation>Skript öffnen</translation>
    </message>
</context>
<context>
    <name>CanvasPartAccessible</name>
    <message>
        <source>move left</source>
        <translation>nach links bewegen</translation>
    </message>
    <message>
        <source>Drags it a step to the left</source>
        <translation>Zieht es einen Schritt nach links</translation>
    </message>
    <message>
        <source>move right</source>
        <translation>nach rechts bewegen</translation>
    </message>
    <message>
        <source>Drags it a step to the right</source>
        <translation>Zieht es einen Schritt nach rechts</translation>
    </message>
    <message>
        <source>move up</source>
        <translation>nach oben bewegen</translation>
    </message>
    <message>
        <source>Drags it a step up</source>
        <translation>Zieht es einen Schritt nach oben</translation>
    </message>
    <message>
        <source>move down</source>
        <translation>nach unten bewegen</translation>
    </message>
    <message>
        <source>Drags it a step down</source>
        <translation>Zieht es einen Schritt nach unten</translation>
    </message>
    <message>
        <source>Part %1 of the picture: press to click it, move to drag it</source>
        <translation>Teil %1 des Bildes: Drücken klickt darauf, Bewegen zieht es</translation>
    </message>
    <message>
        <source>Part %1 of the picture: press to click it</source>
        <translation>Teil %1 des Bildes: Drücken klickt darauf</translation>
    </message>
    <message>
        <source>Part %1 of the picture: move to drag it</source>
        <translation>Teil %1 des Bildes: Bewegen zieht es</translation>
    </message>
    <message>
        <source>Part %1 of the picture: press or move to click on the canvas there</source>
        <translation>Teil %1 des Bildes: Drücken oder Bewegen klickt dort auf die Zeichenfläche</translation>
    </message>
    <message>
        <source>Clicks it as the mouse does</source>
        <translation>Klickt darauf wie die Maus</translation>
    </message>
</context>
<context>
    <name>CanvasView</name>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message numerus="yes">
        <source>The application&apos;s picture. Parts to click or drag: %Ln. Tab and the arrow keys move between them, Enter clicks, the arrows drag</source>
        <translation>
            <numerusform>Das Bild der Anwendung. Ein Teil zum Klicken oder Ziehen. Tab und die Pfeiltasten wechseln zwischen den Teilen, Eingabe klickt, die Pfeiltasten ziehen</numerusform>
            <numerusform>Das Bild der Anwendung. %Ln Teile zum Klicken oder Ziehen. Tab und die Pfeiltasten wechseln zwischen ihnen, Eingabe klickt, die Pfeiltasten ziehen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CanvasWindow</name>
    <message>
        <source>Last log line</source>
        <translation>Letzte Protokollzeile</translation>
    </message>
    <message>
        <source>Export picture</source>
        <translation>Bild exportieren</translation>
    </message>
    <message>
        <source>PNG images (*.png);;SVG drawings (*.svg);;Kanvo scripts (*.kvs)</source>
        <translation>PNG-Bilder (*.png);;SVG-Zeichnungen (*.svg);;Kanvo-Skripte (*.kvs)</translation>
    </message>
    <message>
        <source>Console</source>
        <translation>Konsole</translation>
    </message>
    <message>
        <source>Script editor</source>
        <translation>Skripteditor</translation>
    </message>
</context>
<context>
    <name>ConsoleDock</name>
    <message>
        <source>Console</source>
        <translation>Konsole</translation>
    </message>
    <message>
        <source>Transcript</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>Request — Enter runs, Shift+Enter breaks the line, Ctrl+L clears</source>
        <translation>Anfrage — Eingabe führt aus, Umschalt+Eingabe bricht die Zeile um, Strg+L leert</translation>
    </message>
    <message>
        <source>Console input</source>
        <translation>Konsoleneingabe</translation>
    </message>
    <message>
        <source>Save transcript…</source>
        <translation>Protokoll speichern…</translation>
    </message>
    <message>
        <source>Save transcript</source>
        <translation>Protokoll speichern</translation>
    </message>
    <message>
        <source>Text (*.txt)</source>
        <translation>Text (*.txt)</translation>
    </message>
</context>
<context>
    <name>HelpMgr</name>
    <message>
        <source>No help file has been chosen.</source>
        <translation>Es wurde keine Hilfedatei gewählt.</translation>
    </message>
    <message>
        <source>The help file &quot;%1&quot; was not found in %2.</source>
        <translation>Die Hilfedatei „%1“ wurde nicht gefunden in %2.</translation>
    </message>
    <message>
        <source>The help file &quot;%1&quot; could not be read.</source>
        <translation>Die Hilfedatei „%1“ konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The help file &quot;%1&quot; has no pages.</source>
        <translation>Die Hilfedatei „%1“ hat keine Seiten.</translation>
    </message>
    <message>
        <source>The help file &quot;%1&quot; has no page &quot;%2&quot;.</source>
        <translation>Die Hilfedatei „%1“ hat keine Seite „%2“.</translation>
    </message>
    <message>
        <source>The help file &quot;%1&quot; has no page about &quot;%2&quot;.</source>
        <translation>Die Hilfedatei „%1“ hat keine Seite über „%2“.</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>Help page</source>
        <translation>Hilfeseite</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vor</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Stichwörter</translation>
    </message>
    <message>
        <source>&amp;Find:</source>
        <translation>&amp;Suchen:</translation>
    </message>
    <message>
        <source>a word</source>
        <translation>ein Wort</translation>
    </message>
    <message>
        <source>Find a word in the help</source>
        <translation>Ein Wort in der Hilfe suchen</translation>
    </message>
    <message>
        <source>Help: %1</source>
        <translation>Hilfe: %1</translation>
    </message>
</context>
<context>
    <name>InterruptPoll</name>
    <message>
        <source>Python code is running. Press %1 to interrupt it.</source>
        <translation>Python-Code läuft. %1 unterbricht ihn.</translation>
    </message>
</context>
<context>
    <name>ManagerDriver</name>
    <message>
        <source>Record events</source>
        <translation>Ereignisse aufzeichnen</translation>
    </message>
    <message>
        <source>Event scripts (*.events)</source>
        <translation>Ereignisskripte (*.events)</translation>
    </message>
</context>
<context>
    <name>MenuButtonRow</name>
    <message>
        <source>A menu item of the picture</source>
        <translation>Ein Menüeintrag des Bildes</translation>
    </message>
</context>
<context>
    <name>QtModalPresenter</name>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
</context>
<context>
    <name>RequestHistoryWindow</name>
    <message>
        <source>Request history</source>
        <translation>Anfragenverlauf</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Filter the request history</source>
        <translation>Anfragenverlauf filtern</translation>
    </message>
    <message>
        <source>Requests applied in this run</source>
        <translation>In dieser Sitzung angewandte Anfragen</translation>
    </message>
    <message numerus="yes">
        <source>Requests: %Ln. A double-click or Enter applies one again</source>
        <translation>
            <numerusform>Eine Anfrage. Ein Doppelklick oder Eingabe wendet sie erneut an</numerusform>
            <numerusform>%Ln Anfragen. Ein Doppelklick oder Eingabe wendet eine erneut an</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ScriptEditorDock</name>
    <message>
        <source>Script</source>
        <translation>Skript</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Ausführen</translation>
    </message>
    <message>
        <source>Runs the selected lines, or the whole script (Ctrl+Enter)</source>
        <translation>Führt die gewählten Zeilen oder das ganze Skript aus (Strg+Eingabe)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save as…</source>
        <translation>Speichern unter…</translation>
    </message>
    <message>
        <source>Script text</source>
        <translation>Skripttext</translation>
    </message>
    <message>
        <source>Recent scripts</source>
        <translation>Zuletzt geöffnete Skripte</translation>
    </message>
    <message>
        <source>Open script</source>
        <translation>Skript öffnen</translation>
    </message>
    <message>
        <source>Kanvo scripts (*.kvs)</source>
        <translation>Kanvo-Skripte (*.kvs)</translation>
    </message>
    <message>
        <source>Save script</source>
        <translation>Skript speichern</translation>
    </message>
    <message>
        <source>The script &apos;%1&apos; has changes that are not saved. Let them go?</source>
        <translation>Das Skript &apos;%1&apos; hat ungespeicherte Änderungen. Verwerfen?</translation>
    </message>
    <message>
        <source>The script &apos;%1&apos; was changed on disk. Load it again?%2</source>
        <translation>Das Skript &apos;%1&apos; wurde auf dem Datenträger geändert. Neu laden?%2</translation>
    </message>
    <message>
        <source> The changes made here would be lost.</source>
        <translation> Die hier gemachten Änderungen gingen verloren.</translation>
    </message>
    <message>
        <source>untitled</source>
        <translation>unbenannt</translation>
    </message>
    <message>
        <source>Script — %1</source>
        <translation>Skript — %1</translation>
    </message>
</context>
<context>
    <name>SessionLogDock</name>
    <message>
        <source>Session log</source>
        <translation>Sitzungsprotokoll</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Filter the session log</source>
        <translation>Sitzungsprotokoll filtern</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Clear the session log</source>
        <translation>Sitzungsprotokoll leeren</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy the session log</source>
        <translation>Sitzungsprotokoll kopieren</translation>
    </message>
    <message>
        <source>Save as…</source>
        <translation>Speichern unter…</translation>
    </message>
    <message>
        <source>Save the session log as a file</source>
        <translation>Sitzungsprotokoll als Datei speichern</translation>
    </message>
    <message>
        <source>Every pass of the run, its responses, requests and results, and the engine&apos;s log lines</source>
        <translation>Jeder Durchlauf der Sitzung mit Antworten, Anfragen und Ergebnissen, dazu die Protokollzeilen der Engine</translation>
    </message>
    <message>
        <source>Save session log</source>
        <translation>Sitzungsprotokoll speichern</translation>
    </message>
    <message>
        <source>Text (*.txt)</source>
        <translation>Text (*.txt)</translation>
    </message>
</context>
</TS>
