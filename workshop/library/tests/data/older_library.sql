-- An older countertop library in the layout its converter reads by position: column 0 of
-- every table is the old key (the owner's key in the thickness tables). Version 1.1: the
-- profiles carry a colour and a line width of their own.
CREATE TABLE Version (ID INTEGER PRIMARY KEY, Major INTEGER, Minor INTEGER);
INSERT INTO Version VALUES (1, 1, 1);
CREATE TABLE LibraryGuid (guid BLOB);
INSERT INTO LibraryGuid VALUES (X'00112233445566778899AABBCCDDEEFF');
CREATE TABLE Profiles (ID INTEGER PRIMARY KEY, ProGroup TEXT, Name TEXT, Description TEXT, Image BLOB,
    Colour INTEGER, LineWidth REAL);
INSERT INTO Profiles VALUES (10, 'Edges', 'Bullnose', 'Round edge', NULL, 4278255360, 2.5);
INSERT INTO Profiles VALUES (11, 'Edges', 'Unused', 'No thickness rows', NULL, 4278190080, 1);
CREATE TABLE ProThickness (ProfID INTEGER, Thickness REAL, ArticleCode TEXT, Price REAL, LengthPrice REAL,
    Drawing BLOB);
INSERT INTO ProThickness VALUES (10, 20, 'B20', 5, 0.01, NULL);
INSERT INTO ProThickness VALUES (10, 30, 'B30', 6, 0.02, NULL);
INSERT INTO ProThickness VALUES (10, 40, 'B40', 7, 0.03, NULL);
CREATE TABLE Cutouts (ID INTEGER PRIMARY KEY, CutGroup TEXT, Name TEXT, Supplier TEXT, ArticleCode TEXT,
    Price REAL, AreaPrice REAL, Description TEXT, Image BLOB, Drawing BLOB);
INSERT INTO Cutouts VALUES (20, 'Sinks', 'Sink', 'Acme', 'S1', 80, 0.0001, 'Undermount', NULL, NULL);
CREATE TABLE Materials (ID INTEGER PRIMARY KEY, MatGroup TEXT, Name TEXT, Supplier TEXT, Description TEXT,
    Image BLOB);
INSERT INTO Materials VALUES (30, 'Stone', 'Granite', 'Quarry', 'Grey', X'00FF00FF');
CREATE TABLE MatThickness (MatID INTEGER, Thickness REAL, ArticleCode TEXT, Price REAL, AreaPrice REAL);
INSERT INTO MatThickness VALUES (30, 20, 'G20', 100, 0.00015);
INSERT INTO MatThickness VALUES (30, 30, 'G30', 150, 0.0002);
