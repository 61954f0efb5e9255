object GuardForm: TGuardForm
  Left = 100
  Top = 100
  Width = 240
  Height = 120
  Caption = 'Guard Fixture Main'
  object abfOneInstance1: TabfOneInstance
    Identifier = 'GuardFixture'
  end
end
