"""Checks the measurement information XML of the "Island" sample with a reader
that is not ours: the project and its attributes, the measurement's texts
(escaped characters, a replaced control character, text beyond the BMP), its
typed attributes and its countertop profiles.

Usage: check_msr_info_xml.py FILE
"""
import sys
import xml.etree.ElementTree as E

r = E.parse(sys.argv[1]).getroot()
assert r.tag == 'MeasurementInfo' and r.get('Version') == '1.0', r.attrib
assert [c.tag for c in r] == ['Project', 'Measurement']
assert r.findtext('Project/Name') == 'Kitchen'
a = r.find('Project/Attributes/Attribute')
assert a.get('name') == 'Builder' and a.text == 'Acme'
m = r.find('Measurement')
assert m.findtext('Name') == 'Island'
assert m.findtext('DateCreated') == '14-11-2023' and m.find('DateCreated').get('seconds') == '1699963200'
assert m.findtext('Location') == 'Graz & <Wien>'
assert m.findtext('Remark') == 'bell\ufffd rings', repr(m.findtext('Remark'))
v = {x.get('name'): x for x in m.findall('Attributes/Attribute')}
assert v['Job'].text == '4711' and v['Job'].get('type') == 'Integer'
assert float(v['Thickness'].text) == 30.5
assert v['Customer'].text == 'M\u00fcller \U0001F600'
assert v['Remarks'].get('type') == 'Remark'
assert v['Unset'].get('set') == 'false' and not v['Unset'].text
n = v['Sink'].find('Node')
assert n.get('name') == 'sink' and n.find('Attr').get('value') == 'S-40'
assert n.find('Node').get('value') == '35'
p = m.find('CountertopProfiles/Profile')
assert p.get('name') == 'Bullnose' and p.get('elements') == '1' and float(p.get('length')) == 1000.0
