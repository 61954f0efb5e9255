object OtherTestForm: TOtherTestForm
  Left = 40
  Top = 40
  Width = 200
  Height = 150
  Caption = 'Other Test'
  OnActivate = FormActivate
end
