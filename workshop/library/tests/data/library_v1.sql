-- Format 1: pictures are files; field 51 (type 4) holds the path the picture was taken from,
-- the file itself lies in the folder "materials" as 51_<item id in hex>.<suffix>.
CREATE TABLE metaData (key TEXT NOT NULL PRIMARY KEY, value BLOB);
INSERT INTO metaData VALUES ('version', CAST('1' AS BLOB)), ('minVersion', CAST('1' AS BLOB));
CREATE TABLE LibraryGuid (guid BLOB NOT NULL PRIMARY KEY, name TEXT, UNIQUE(name));
INSERT INTO LibraryGuid VALUES (X'102132435465768798A9BACBDCEDFE0F', 'local');
CREATE TABLE catalogNames (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, columnOrder INTEGER);
INSERT INTO catalogNames (name, columnOrder) VALUES ('', 1), ('Granite', 2);
CREATE TABLE materials (id BLOB NOT NULL PRIMARY KEY, _1 TEXT, _51 BLOB, cat_1 INTEGER, cat_2 INTEGER);
CREATE TABLE materialFields (columnId INTEGER NOT NULL PRIMARY KEY, displayName TEXT, type INTEGER,
    mandatory INTEGER, editable INTEGER, visible INTEGER, columnOrder INTEGER);
INSERT INTO materialFields VALUES (1, NULL, 3, 1, 1, 1, 1), (51, NULL, 4, 0, 1, 1, 2);
INSERT INTO materials VALUES (X'102132435465768798A9BACBDCEDFE0F01000000', 'Granite', 'C:\Library\materials\granite.png', 1, 1),
    (X'102132435465768798A9BACBDCEDFE0F02000000', 'Basalt', NULL, 1, 0);
CREATE TABLE cutouts (id BLOB NOT NULL PRIMARY KEY, _1 TEXT, _52 BLOB, cat_1 INTEGER, cat_2 INTEGER);
CREATE TABLE cutoutFields (columnId INTEGER NOT NULL PRIMARY KEY, displayName TEXT, type INTEGER,
    mandatory INTEGER, editable INTEGER, visible INTEGER, columnOrder INTEGER);
INSERT INTO cutoutFields VALUES (1, NULL, 3, 1, 1, 1, 1), (52, NULL, 4, 0, 1, 1, 2);
